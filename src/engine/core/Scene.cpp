/*
 * Owns the object trees of the loaded scenes and replaces the active scene on request. Load calls
 * put a name in a queue, and ProcessPendingLoads hands the newest one to LoadSceneNow at the end
 * of the frame. There the builder fills a new scene inside a CreationBatch, which holds back the
 * objects' wake-up until the old scene is torn down and the new one is active. A failed build is
 * abandoned and leaves the old scene in place. One further scene, made on first use, keeps objects
 * across loads.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() { DestroyAllNow(); }

GameObject* Scene::CreateObject(std::string name) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name), *this));
    return objects_.back().get();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (auto& go : objects_)
        if (!go->transform().parent()) roots.push_back(go.get());
    return roots;
}

// "Root/Arm/Hand" splits at the first slash: "Root" is matched against the parentless objects and
// "Arm/Hand" goes to Transform::Find. When several roots share the name, the next one is tried if
// the child is not found. Objects marked for destruction do not match as roots.
GameObject* Scene::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (auto& go : objects_) {
        if (go->transform().parent() || go->name() != rootName || go->IsDestroying()) continue;
        if (slash == std::string_view::npos) return go.get();
        if (Transform* t = go->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

// Hands ownership to the caller, or returns null when the object is not in this scene. The order
// of the remaining objects is kept.
std::unique_ptr<GameObject> Scene::Take(GameObject& object) {
    // A scene's teardown takes its oldest root first and each subtree newest first: both ends are
    // looked at before the search.
    std::unique_ptr<GameObject> owned;
    if (!objects_.empty() && objects_.front().get() == &object) {
        owned = std::move(objects_.front());
        objects_.pop_front();
        return owned;
    }
    if (!objects_.empty() && objects_.back().get() == &object) {
        owned = std::move(objects_.back());
        objects_.pop_back();
        return owned;
    }
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& p) { return p.get() == &object; });
    if (it == objects_.end()) return nullptr;
    owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

// The object joins at the end, so it counts as the newest of this scene whatever its age.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

void Scene::DestroyAllNow() {
    // Roots first, newest last; each root takes its subtree with it.
    while (!objects_.empty()) {
        // The oldest object need not be a root, since it may have been placed under a younger one;
        // the climb finds the top of its tree. The loop ends once DestroyNow has emptied objects_.
        GameObject* root = objects_.front().get();
        while (root->transform().parent()) root = &root->transform().parent()->gameObject();
        root->DestroyNow();
    }
}

// ---- creation batches ----

namespace {
// Shared by all nested batches: depth counts the open ones, and members holds their objects in
// creation order.
struct BatchState {
    int depth = 0;
    std::vector<ObjectId> members;
};
BatchState& Batch() {
    static BatchState s;
    return s;
}
}  // namespace

CreationBatch::CreationBatch() : first_(Batch().members.size()) { ++Batch().depth; }

CreationBatch::~CreationBatch() {
    auto& b = Batch();
    // An inner batch leaves its members in the list for the outermost one to wake.
    if (--b.depth > 0) return;
    // Moved out first, because waking an object may open another batch that fills the shared list
    // again.
    std::vector<ObjectId> members = std::move(b.members);
    b.members.clear();
    // Two passes: no object is dormant any more when the first one wakes. The second pass looks
    // the ids up again, as a wake-up may have destroyed a later member.
    for (ObjectId id : members)
        if (auto* go = static_cast<GameObject*>(Object::Find(id))) go->dormant_ = false;
    for (ObjectId id : members)
        if (auto* go = static_cast<GameObject*>(Object::Find(id)); go && go->activeInHierarchy()) go->WakeSelf();
}

// With 3 members enlisted before this batch and 2 since, first_ is 3: entries 3 and 4 are dropped
// and the list shrinks back to 3. Only roots are destroyed directly, as their children go with
// them.
void CreationBatch::Abandon() {
    auto& b = Batch();
    for (size_t i = first_; i < b.members.size(); ++i)
        if (auto* go = static_cast<GameObject*>(Object::Find(b.members[i])); go && !go->transform().parent())
            go->DestroyNow();
    b.members.resize(first_);
}

bool CreationBatch::Open() { return Batch().depth > 0; }
void CreationBatch::Enlist(GameObject& object) { Batch().members.push_back(object.Id()); }

// ---- scene manager ----

namespace {
// A null op marks a plain load, which skips the progress wait in ProcessPendingLoads.
struct PendingLoad {
    std::string name;
    int buildIndex = -1;
    std::shared_ptr<AsyncOperation> op;
};

struct SceneState {
    SceneManager::Builder builder;
    std::vector<std::string> list;
    std::unique_ptr<Scene> active = std::make_unique<Scene>("Untitled", -1);
    std::unique_ptr<Scene> persistent;
    std::vector<PendingLoad> pending;
    std::string lastError;
    bool loadFailed = false;
};
SceneState& S() {
    static SceneState* s = new SceneState;  // outlives static objects that may still reference scenes
    return *s;
}
}  // namespace

Event<Scene&, LoadSceneMode> SceneManager::sceneLoaded;
Event<Scene&> SceneManager::sceneUnloaded;

void SceneManager::SetBuilder(Builder builder) { S().builder = std::move(builder); }
void SceneManager::SetSceneList(std::vector<std::string> names) { S().list = std::move(names); }
const std::vector<std::string>& SceneManager::SceneList() { return S().list; }
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(S().list.size()); }
int SceneManager::IndexOf(std::string_view name) {
    auto& l = S().list;
    auto it = std::find(l.begin(), l.end(), name);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}
const std::string& SceneManager::LastError() { return S().lastError; }
bool SceneManager::LoadFailed() { return S().loadFailed; }

Scene& SceneManager::GetActiveScene() { return *S().active; }

Scene& SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    return *s.persistent;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> scenes{S().active.get()};
    if (S().persistent) scenes.push_back(S().persistent.get());
    return scenes;
}

// Returns an operation for plain loads too, so that null can mean an unknown name; only an async
// load keeps it in the queue.
static std::shared_ptr<AsyncOperation> Queue(std::string_view name, bool async) {
    const int index = SceneManager::IndexOf(name);
    if (index < 0) {
        S().lastError = "scene '" + std::string(name) + "' is not in the scene list";
        Log::Error("{}", S().lastError);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    S().pending.push_back({std::string(name), index, async ? op : nullptr});
    return op;
}

bool SceneManager::LoadScene(std::string_view name) { return Queue(name, false) != nullptr; }

bool SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        S().lastError = "scene index " + std::to_string(buildIndex) + " is outside the scene list (0.." +
                        std::to_string(sceneCountInBuildSettings() - 1) + ")";
        Log::Error("{}", S().lastError);
        return false;
    }
    return LoadScene(S().list[buildIndex]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) { return Queue(name, true); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("scene index {} is outside the scene list", buildIndex);
        return nullptr;
    }
    return LoadSceneAsync(S().list[buildIndex]);
}

std::string SceneManager::LoadSceneNow(std::string_view name) {
    auto& s = S();
    if (!s.builder) return s.lastError = "no scene builder is installed";
    auto scene = std::make_unique<Scene>(std::string(name), IndexOf(name));
    {
        // The scope matters: leaving this block closes the batch, and unless an outer batch is
        // open, that wakes the new objects.
        CreationBatch batch;
        std::string error = s.builder(*scene);
        if (!error.empty()) {
            batch.Abandon();
            s.lastError = error;
            Log::Error("{}", error);
            return error;
        }
        // The old scene goes before the new one wakes, so its single instances see a clean slate.
        std::unique_ptr<Scene> old = std::move(s.active);
        old->DestroyAllNow();
        // Listeners get the old scene already emptied; the Scene itself lives until the end of
        // this block.
        sceneUnloaded.Invoke(*old);
        // Set before the batch closes, so the waking objects find their own scene active.
        s.active = std::move(scene);
    }
    // Carries out the destroys queued during the swap before the sceneLoaded listeners run.
    Runtime::FlushDestroys();
    sceneLoaded.Invoke(*s.active, LoadSceneMode::Single);
    return {};
}

void SceneManager::ProcessPendingLoads() {
    auto& s = S();
    if (s.pending.empty()) return;
    // Several loads asked for in one frame: the last one wins, as each replaces the one before.
    PendingLoad load = std::move(s.pending.back());
    // Emptied before the load runs, so a load requested by a waking object stays queued for a
    // later call.
    s.pending.clear();
    if (load.op) {
        // An async load reports progress for one frame before it may activate.
        if (load.op->progress_ < 0.9f) {
            load.op->progress_ = 0.9f;
            s.pending.push_back(std::move(load));
            return;
        }
        // A held load goes back in the queue each frame, and a newer request takes its place.
        if (!load.op->allowSceneActivation) {
            s.pending.push_back(std::move(load));
            return;
        }
    }
    s.loadFailed = !LoadSceneNow(load.name).empty();
    if (load.op) {
        // Progress and done are set before the event so handlers read the final state. This
        // happens after a failed load too; LoadFailed tells the two apart.
        load.op->progress_ = 1.f;
        load.op->done_ = true;
        load.op->completed.Invoke(*load.op);
    }
}

// The builder and the scene list are kept. A fresh empty scene takes over as the active one, and
// the persistent scene is made again on demand.
void SceneManager::Reset() {
    auto& s = S();
    s.pending.clear();
    s.active->DestroyAllNow();
    if (s.persistent) s.persistent->DestroyAllNow();
    s.active = std::make_unique<Scene>("Untitled", -1);
    s.persistent.reset();
    s.lastError.clear();
    s.loadFailed = false;
}

void MoveToScene(GameObject& object, Scene& target) {
    // The tree is collected before anything moves, parents ahead of children; the vector grows
    // while it is walked, hence the index.
    std::vector<GameObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->transform().children()) subtree.push_back(&child->gameObject());
    for (GameObject* go : subtree)
        if (&go->scene() != &target) target.Adopt(go->scene().Take(*go));
}

// Moves the whole tree: called on a child, it takes the root and the siblings along.
void DontDestroyOnLoad(GameObject& object) {
    Transform& root = *object.transform().root();
    Scene& target = SceneManager::PersistentScene();
    if (&root.gameObject().scene() != &target) MoveToScene(root.gameObject(), target);
}

}  // namespace Engine

/*
 * Keeps ready-made copies of templates and hands them out again instead of creating one per use.
 * Pools live in two tables keyed by template pointer: persistent ones, whose holders hang under
 * this manager, and scene ones, whose holders go with their scene. Create checks the settings,
 * makes a holder and has Fill copy the template into it; Take picks the table and TakeFrom moves
 * the pool's cursor to an object and reuses it. The notice of a scene load empties the scene
 * table, and Find drops an entry whose holder is gone.
 */
#include "framework/pools/PoolManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Templates.h"
#include "framework/helpers/SceneLoadChannels.h"

namespace Game::Core {
namespace {

// How holders and messages name a template: its root object's name, else the file's.
std::string TemplateName(const Engine::Template* t, std::string_view path) {
    if (t) {
        const auto name = t->object.find("name");
        if (name != t->object.end() && name->is_string()) return name->get<std::string>();
    }
    // Without a slash, rfind gives npos and adding 1 wraps to 0, so the whole path is kept;
    // "fx/hit.json" gives "hit.json".
    return std::string(path.substr(path.rfind('/') + 1));
}

// The returned pointer is the key of both pool tables, so a pool is found only while the same path
// yields the same pointer. The error text is dropped here; CheckSettings is the place that reports
// it.
const Engine::Template* Lookup(std::string_view path) {
    std::string error;
    return Engine::Templates::Get(path, error);
}

void WarnNoPool(std::string_view path) {
    Engine::Log::Warning("There is no {} pool!", TemplateName(Lookup(path), path));
}

}  // namespace

void PoolManager::PoolSettings::Reflect(Engine::FieldVisitor& v) {
    Field(v, "Template", Template);
    Field(v, "PoolSize", PoolSize);
    Field(v, "AutoFillPool", AutoFillPool);
}

PoolManager::ObjectInstance::ObjectInstance(Engine::GameObject& object)
    : _engineObject(&object),
      _transform(&object.transform()),
      _hasPoolObjectComponent(object.GetComponent<Core::PoolObject>() != nullptr),
      _poolObjectScript(object.GetComponent<Core::PoolObject>()) {
    // A new copy is switched off at once, which is what marks an object without a PoolObject
    // component as free.
    object.SetActive(false);
}

bool PoolManager::ObjectInstance::IsObjectBusy() const {
    const Engine::GameObject* object = _engineObject.Get();
    // A destroyed object counts as busy, so the search in TakeFrom passes over its slot instead of
    // handing it out.
    if (!object) return true;
    // With a PoolObject component its own used flag decides, even if the object's active state
    // says otherwise.
    if (const Core::PoolObject* pooled = PoolObject()) return pooled->IsPoolObjectUsed();
    return object->activeSelf();
}

bool PoolManager::ObjectInstance::Reuse() {
    Engine::GameObject* object = _engineObject.Get();
    if (!object) return false;
    object->SetActive(true);
    if (Core::PoolObject* pooled = PoolObject()) pooled->OnObjectReuse();
    return true;
}

bool PoolManager::ObjectInstance::Reuse(const Engine::Vector3& position, const Engine::Quaternion& rotation) {
    Engine::GameObject* object = _engineObject.Get();
    if (!object) return false;
    // Activated first: what acts on enable sees the old placement.
    object->SetActive(true);
    _transform->SetPositionAndRotation(position, rotation);
    // Runs after the placement, so the script's reuse code already sees the new position and
    // rotation.
    if (Core::PoolObject* pooled = PoolObject()) pooled->OnObjectReuse();
    return true;
}

void PoolManager::Reflect(Engine::FieldVisitor& v) {
    Field(v, "_persistentPools", _persistentPools);
    Field(v, "_soundPool", _soundPool);
}

void PoolManager::Awake() {
    MonoSingleton::Awake();
    if (_awakeDestroyObj) {
        // A later scene's copy says what that scene needs: the live manager makes it now, at the load,
        // rather than growing in play.
        if (PoolManager* live = ExistingInstance()) live->GrowTo(*this);
        return;
    }
    // The pools are made while the manager is still in the scene it came with, so a bad setting names
    // that scene's file.
    for (size_t i = 0; i < _persistentPools.size(); ++i)
        if (ReportBadSettings(*this, "_persistentPools[" + std::to_string(i) + "]", _persistentPools[i]))
            CreateDontDestroyPool(_persistentPools[i]);
    // The sound pool is optional, so an unnamed template is skipped without the error a persistent
    // pool would get. The key is set only once the pool exists, as ReuseSound relies on it.
    if (!_soundPool.Template.empty() && ReportBadSettings(*this, "_soundPool", _soundPool) &&
        CreateDontDestroyPool(_soundPool))
        _soundKeyPool = Lookup(_soundPool.Template);
    Engine::DontDestroyOnLoad(gameObject());
    // Loads that bypass the scene system (the level manager's) keep the table; a pool whose scene went
    // is dropped when it is next looked up.
    SceneSystemChannels::OnSceneStartLoading.Add(this, &PoolManager::ClearScenePools);
}

void PoolManager::OnDestroy() {
    MonoSingleton::OnDestroy();
    // The event is static and outlives this manager, so a listener left on it would be called on a
    // destroyed object at the next scene load.
    SceneSystemChannels::OnSceneStartLoading.RemoveAll(this);
}

void PoolManager::GrowTo(const PoolManager& copy) {
    const auto grow = [this, &copy](const PoolSettings& wanted, const std::string& field) {
        // Checked against the copy, not this manager, so an error names the scene that holds the
        // bad setting.
        if (!ReportBadSettings(copy, field, wanted)) return;
        Pool* pool = Find(_dontDestroyPoolsDictionary, wanted.Template);
        if (!pool) {
            // Comparing addresses tells whether these are the copy's sound settings, which works
            // because the lambda takes them by reference. A sound template already chosen is kept.
            if (CreateDontDestroyPool(wanted) && &wanted == &copy._soundPool && !_soundKeyPool)
                _soundKeyPool = Lookup(wanted.Template);
            return;
        }
        std::vector<ObjectInstance> more;
        // Only the shortfall is made: a pool of 10 with 25 wanted gets 15 more, and one of 30 is
        // left alone. Length includes earlier growth, and a pool is never shrunk.
        if (pool->Length() < wanted.PoolSize &&
            Fill(more, wanted.Template, wanted.PoolSize - pool->Length(), *pool->HolderTransform))
            pool->Add(std::move(more));
    };
    for (size_t i = 0; i < copy._persistentPools.size(); ++i)
        grow(copy._persistentPools[i], "_persistentPools[" + std::to_string(i) + "]");
    if (!copy._soundPool.Template.empty()) grow(copy._soundPool, "_soundPool");
}

bool PoolManager::ReportBadSettings(const Engine::Component& owner, const std::string& field,
                                    const PoolSettings& settings) {
    const std::string error = CheckSettings(settings);
    // True means the settings are usable; false means the error has been logged and the caller
    // should skip the pool.
    if (error.empty()) return true;
    Engine::Log::Error("{}: object '{}', component {}, field '{}': {}",
                       Engine::Assets::DisplayName("scenes/" + owner.gameObject().scene().name() + ".json"),
                       owner.gameObject().Path(), owner.TypeName(), field, error);
    return false;
}

// Returns the first problem found, or an empty string when there is none. The upper limit covers
// the starting size only, as growth in TakeFrom does not come through here.
std::string PoolManager::CheckSettings(const PoolSettings& settings) {
    if (settings.Template.empty()) return "the pool names no template";
    if (settings.PoolSize < 0) return "PoolSize must not be negative";
    if (settings.PoolSize > MaxPoolSize)
        return "PoolSize " + std::to_string(settings.PoolSize) + " is more than the " + std::to_string(MaxPoolSize) +
               " objects a pool may start with";
    // Such a pool never grows in TakeFrom, and with no objects its cursor would point past the end
    // of an empty array. With auto-fill, size 0 is allowed because the first take fills it.
    if (!settings.AutoFillPool && settings.PoolSize < 1)
        return "a pool without auto-fill must hold at least one object";
    std::string error;
    if (!Engine::Templates::Get(settings.Template, error)) return error;
    return {};
}

PoolManager::Pool* PoolManager::Find(Table& table, std::string_view templatePath) {
    const Engine::Template* key = Lookup(templatePath);
    if (!key) return nullptr;
    const auto it = table.find(key);
    if (it == table.end()) return nullptr;
    if (!it->second.HolderTransform) {  // its scene was unloaded around it
        // Only this lookup notices the loss, so even a plain query such as HasPoolOf can remove an
        // entry from a table.
        table.erase(it);
        return nullptr;
    }
    return &it->second;
}

bool PoolManager::HasPoolOf(std::string_view templatePath) {
    return Find(_scenePoolsDictionary, templatePath) || Find(_dontDestroyPoolsDictionary, templatePath);
}

const PoolManager::Pool* PoolManager::FindScenePool(std::string_view templatePath) {
    return Find(_scenePoolsDictionary, templatePath);
}
const PoolManager::Pool* PoolManager::FindDontDestroyPool(std::string_view templatePath) {
    return Find(_dontDestroyPoolsDictionary, templatePath);
}

bool PoolManager::CreateDontDestroyPool(std::string_view templatePath, int initialSize, bool autoFill) {
    // The holder becomes a child of the manager, so the pool stays through scene changes together
    // with it.
    return Create(_dontDestroyPoolsDictionary, templatePath, initialSize, autoFill, transform(), " pool", false);
}
bool PoolManager::CreateDontDestroyPool(const PoolSettings& settings) {
    return CreateDontDestroyPool(settings.Template, settings.PoolSize, settings.AutoFillPool);
}
bool PoolManager::CreateScenePool(std::string_view templatePath, int initialSize, Engine::Transform& sceneTransform,
                                  bool autoFill) {
    return Create(_scenePoolsDictionary, templatePath, initialSize, autoFill, sceneTransform, " scene_pool", true);
}
bool PoolManager::CreateScenePool(const PoolSettings& settings, Engine::Transform& sceneTransform) {
    return CreateScenePool(settings.Template, settings.PoolSize, sceneTransform, settings.AutoFillPool);
}

bool PoolManager::Create(Table& table, std::string_view templatePath, int size, bool autoFill,
                         Engine::Transform& holderParent, const char* suffix, bool detachHolder) {
    if (Find(table, templatePath)) return true;  // the first settings for a template win
    const std::string error = CheckSettings({std::string(templatePath), size, autoFill});
    if (!error.empty()) {
        Engine::Log::Error("pool of '{}': {}", templatePath, error);
        return false;
    }
    // Not null here, since CheckSettings has just obtained the same template.
    const Engine::Template* key = Lookup(templatePath);
    Engine::GameObject* holder = Engine::GameObject::Create(TemplateName(key, templatePath) + suffix, &holderParent);
    // A scene pool's holder sits at the root of the scene transform's scene, so it goes with that scene.
    if (detachHolder) holder->transform().SetParent(nullptr);
    std::vector<ObjectInstance> objects;
    if (!Fill(objects, std::string(templatePath), size, holder->transform())) {
        // The copies made before the failure hang under the holder and go with it, and no entry
        // reaches the table.
        Engine::Destroy(holder);
        return false;
    }
    table.emplace(key, Pool(std::move(objects), std::string(templatePath), autoFill, holder->transform()));
    return true;
}

// On failure the vector may already hold some copies, so callers use it only when the result is
// true.
bool PoolManager::Fill(std::vector<ObjectInstance>& into, const std::string& templatePath, int count,
                       Engine::Transform& holder) {
    into.reserve(into.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* copy = Engine::Instantiate(templatePath, &holder);
        if (!copy) return false;
        // The copy keeps the template's placement in the world, whatever the holder's.
        Engine::Transform& t = copy->transform();
        // The local values are applied as world values. With the holder at x = 10 and a template
        // placed at x = 1, the copy ends up at world x = 1, not 11.
        t.SetPositionAndRotation(Engine::Vector3(t.localPosition()), Engine::Quaternion(t.localRotation()));
        into.emplace_back(*copy);
    }
    return true;
}

PoolManager::ObjectInstance* PoolManager::TakeFrom(Table& table, std::string_view templatePath, const Placement* at) {
    Pool* pool = Find(table, templatePath);
    if (!pool) {
        WarnNoPool(templatePath);
        return nullptr;
    }
    // The search begins at the cursor, which still rests on the object handed out last, and looks
    // at each slot at most once.
    if (pool->AutoFillBuffer) {
        bool found = false;
        for (int i = 0; i < pool->Length() && !found; ++i) {
            found = !pool->IsCurrentObjectBusy();
            if (!found) pool->SkipCurrent();
        }
        // A full lap has brought the cursor back to where it began. With 4 busy objects and the
        // cursor at 2, the new ones are added from index 4, and skipping goes to 3 and then 4.
        if (!found) {
            std::vector<ObjectInstance> more;
            if (!Fill(more, pool->TemplateIn, AUTO_FILL_UP_ARRAY_ELEMENTS_COUNT, *pool->HolderTransform))
                return nullptr;
            pool->Add(std::move(more));
            // Past the busy ones to the first new object.
            for (int i = 0; i < pool->Length(); ++i) {
                pool->SkipCurrent();
                if (!pool->IsCurrentObjectBusy()) break;
            }
        }
    } else {
        // Without auto-fill the next object is taken whether it is free or not.
        pool->SkipCurrent();
    }
    // Both branches leave the cursor on the object to hand out. Without auto-fill it moves before
    // the take, so a fresh pool of 3 gives indexes 1, 2, 0 and then 1 again, even if that one is
    // still in use.
    const bool reused =
        at ? pool->ReuseCurrentObjectInstance(at->position, at->rotation) : pool->ReuseCurrentObjectInstance();
    // Reuse fails when the object in this slot no longer exists. The slot is not refilled, so a
    // pool without auto-fill reports this again each time the cursor comes round to it.
    if (!reused) {
        Engine::Log::Error("a pooled {} was destroyed: pooled objects go back to their pool with PoolObject::Destroy",
                           TemplateName(Lookup(templatePath), templatePath));
        return nullptr;
    }
    // Points into the pool's vector, which may move its elements when the pool grows, so the
    // result should be used at once and not stored.
    return &pool->PeakCurrentObjectInstance();
}

PoolManager::ObjectInstance* PoolManager::Take(std::string_view templatePath, const Placement* at) {
    // A scene pool takes precedence over a persistent one of the same template. When neither
    // exists, the persistent table is passed on and TakeFrom gives the warning.
    Table& table = Find(_scenePoolsDictionary, templatePath) ? _scenePoolsDictionary : _dontDestroyPoolsDictionary;
    return TakeFrom(table, templatePath, at);
}

Engine::GameObject* PoolManager::Reuse(std::string_view templatePath) { return ObjectOf(Take(templatePath, nullptr)); }
Engine::GameObject* PoolManager::Reuse(std::string_view templatePath, const Engine::Vector3& position,
                                       const Engine::Quaternion& rotation) {
    const Placement at{position, rotation};
    return ObjectOf(Take(templatePath, &at));
}

PoolObject* PoolManager::ReuseSound() {
    // Looks in the persistent table only, so a scene pool of the same template never serves
    // sounds. The key is null until a sound pool has been created, and that case ends in the
    // warning too.
    const auto it = _dontDestroyPoolsDictionary.find(_soundKeyPool);
    if (!_soundKeyPool || it == _dontDestroyPoolsDictionary.end()) {
        Engine::Log::Warning("There is no sound pool!");
        return nullptr;
    }
    return PoolObjectOf(TakeFrom(_dontDestroyPoolsDictionary, it->second.TemplateIn, nullptr));
}

void PoolManager::DeactivateActivePoolObjects() { PoolObject::OnDeactivateAllPoolObjects.Invoke(); }
void PoolManager::OnSceneChanged() { DeactivateActivePoolObjects(); }
// Empties the table without destroying anything itself; the holders sit at the root of their scene
// and leave with it.
void PoolManager::ClearScenePools() { _scenePoolsDictionary.clear(); }

}  // namespace Game::Core

#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

class GameObject;

// A set of object trees loaded together. The scene owns its objects.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    GameObject* CreateObject(std::string name);
    // Roots in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::deque<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    GameObject* FindByPath(std::string_view path) const;  // "Root/Child"

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Runtime;
    friend void DontDestroyOnLoad(GameObject&);
    friend void MoveToScene(GameObject&, Scene&);

    std::unique_ptr<GameObject> Take(GameObject& object);
    void Adopt(std::unique_ptr<GameObject> object);
    void DestroyAllNow();

    std::string name_;
    int buildIndex_;
    // A deque: tearing a scene down takes its objects from the front, one by one, in constant time
    // each (a vector shifted every remaining object each time, quadratic in the scene's size).
    std::deque<std::unique_ptr<GameObject>> objects_;
};

// Moves an object and everything under it into `target` (the scene of the parent it was given), so
// it goes with that scene and no other unload reaches it.
void MoveToScene(GameObject& object, Scene& target);

// Objects created inside a batch are woken (Awake, OnEnable) together when the outermost batch
// closes, in creation order: every creation handler runs after every object of the batch exists.
class CreationBatch {
public:
    CreationBatch();
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;
    // Drops the objects created since this batch opened, without waking them (a load that failed
    // half-way); an enclosing batch keeps its own.
    void Abandon();
    static bool Open();
    static void Enlist(GameObject& object);

private:
    size_t first_;  // members enlisted before this batch opened belong to an enclosing one
};

enum class LoadSceneMode { Single };

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false, the load stops at progress 0.9 and waits.
    bool allowSceneActivation = true;
    Event<AsyncOperation&> completed;

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

// The ordered scene list and single-scene loads. Loads happen at the end of the frame.
class SceneManager {
public:
    // Fills a new scene with its objects, inside a creation batch. Returns an error message, or empty.
    using Builder = std::function<std::string(Scene& scene)>;

    static void SetBuilder(Builder builder);
    static void SetSceneList(std::vector<std::string> names);
    static const std::vector<std::string>& SceneList();
    static int sceneCountInBuildSettings();
    static int IndexOf(std::string_view name);  // -1 when absent

    static Scene& GetActiveScene();
    static Scene& PersistentScene();
    static std::vector<Scene*> LoadedScenes();

    // Queue a load for the end of the frame. An unknown name or index logs an error and returns false.
    static bool LoadScene(std::string_view name);
    static bool LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once, replacing the active scene. Returns the error message, or empty.
    static std::string LoadSceneNow(std::string_view name);

    static Event<Scene&, LoadSceneMode> sceneLoaded;
    static Event<Scene&> sceneUnloaded;
    static const std::string& LastError();
    // True when the last end-of-frame load failed (the current scene stayed).
    static bool LoadFailed();

    // Runtime side.
    static void ProcessPendingLoads();
    static void Reset();  // unload everything, including the persistent scene
};

}  // namespace Engine

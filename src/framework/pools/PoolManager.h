#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "framework/helpers/MonoSingleton.h"
#include "framework/pools/ArrayBuffer.h"
#include "framework/pools/PoolObject.h"

namespace Engine {
struct Template;
}

namespace Game::Core {

// Hands out objects made in advance from templates (assets/<path>.json), so that frequently spawned
// objects are not created and destroyed per use. Persistent pools live as long as the manager; scene
// pools (listed on a PoolsScene) belong to one scene and are forgotten when the next load starts.
// A pool is keyed by its template: the same path always names the same pool.
class PoolManager final : public MonoSingleton<PoolManager> {
    VELMORA_COMPONENT(PoolManager)
public:
    struct PoolSettings {
        std::string Template;  // template path, e.g. "templates/Projectile"
        int PoolSize = 0;      // "How much objects will be in pool after it's created"
        bool AutoFillPool =
            false;  // "True - if there is all objects busy, pool will expand and create new objects for reuse."
        void Reflect(Engine::FieldVisitor& v);
    };

    // One pooled object.
    class ObjectInstance {
    public:
        // Deactivates the object and looks up its PoolObject.
        explicit ObjectInstance(Engine::GameObject& object);
        Engine::GameObject* EngineObject() const { return _engineObject.Get(); }
        Core::PoolObject* PoolObject() const { return _hasPoolObjectComponent ? _poolObjectScript.Get() : nullptr; }
        // With a PoolObject, whether it is in use; else whether the object is active. An object that
        // was destroyed counts as busy, so it is never handed out again.
        bool IsObjectBusy() const;
        // Activates the object, places it (after the activation) and tells it it was reused; false when
        // the object was destroyed.
        bool Reuse();
        bool Reuse(const Engine::Vector3& position, const Engine::Quaternion& rotation);

    private:
        Engine::Ref<Engine::GameObject> _engineObject;
        Engine::Transform* _transform;
        bool _hasPoolObjectComponent;
        Engine::Ref<Core::PoolObject> _poolObjectScript;
    };
    using Pool = PoolArrayBuffer<ObjectInstance>;

    static constexpr int AUTO_FILL_UP_ARRAY_ELEMENTS_COUNT = 10;

    // Scene pool if the scene has one for the template, else persistent pool; null with the warning
    // "There is no <name> pool!" when neither has.
    Engine::GameObject* Reuse(std::string_view templatePath);
    Engine::GameObject* Reuse(std::string_view templatePath, const Engine::Vector3& position,
                              const Engine::Quaternion& rotation);
    // The T on the reused object (null when it has none; the object is still taken).
    template <class T>
    T* Reuse(std::string_view templatePath) {
        return ComponentOf<T>(Reuse(templatePath));
    }
    template <class T>
    T* Reuse(std::string_view templatePath, const Engine::Vector3& position, const Engine::Quaternion& rotation) {
        return ComponentOf<T>(Reuse(templatePath, position, rotation));
    }
    template <class T = Core::PoolObject>
    T* ReusePoolObject(std::string_view templatePath) {
        return dynamic_cast<T*>(PoolObjectOf(Take(templatePath, nullptr)));
    }
    template <class T = Core::PoolObject>
    T* ReusePoolObject(std::string_view templatePath, const Engine::Vector3& position,
                       const Engine::Quaternion& rotation) {
        const Placement at{position, rotation};
        return dynamic_cast<T*>(PoolObjectOf(Take(templatePath, &at)));
    }
    // An object of the sound pool, as its PoolObject.
    Core::PoolObject* ReuseSound();

    // From one table only; a position and rotation, when given, place the object.
    template <class... At>
    Engine::GameObject* ReuseObjectScenePool(std::string_view templatePath, const At&... at) {
        return ObjectOf(TakeFrom(_scenePoolsDictionary, templatePath, at...));
    }
    template <class... At>
    Engine::GameObject* ReuseObjectDontDestroyPool(std::string_view templatePath, const At&... at) {
        return ObjectOf(TakeFrom(_dontDestroyPoolsDictionary, templatePath, at...));
    }
    template <class... At>
    Core::PoolObject* ReusePoolObjectScenePool(std::string_view templatePath, const At&... at) {
        return PoolObjectOf(TakeFrom(_scenePoolsDictionary, templatePath, at...));
    }
    template <class... At>
    Core::PoolObject* ReusePoolObjectDontDestroyPool(std::string_view templatePath, const At&... at) {
        return PoolObjectOf(TakeFrom(_dontDestroyPoolsDictionary, templatePath, at...));
    }

    bool HasPoolOf(std::string_view templatePath);
    // Each does nothing when that table already has a pool for the template, and returns false with an
    // error naming the template when the settings cannot make a pool.
    bool CreateDontDestroyPool(std::string_view templatePath, int initialSize, bool autoFill);
    bool CreateDontDestroyPool(const PoolSettings& settings);
    bool CreateScenePool(std::string_view templatePath, int initialSize, Engine::Transform& sceneTransform,
                         bool autoFill);
    bool CreateScenePool(const PoolSettings& settings, Engine::Transform& sceneTransform);
    // Far above what a level uses, well below what would exhaust memory at load.
    static constexpr int MaxPoolSize = 4096;
    // Empty when the settings can make a pool, else what is wrong with them.
    static std::string CheckSettings(const PoolSettings& settings);
    // True when the settings can make a pool; else logs why, naming the scene, the owner's object and the field.
    static bool ReportBadSettings(const Engine::Component& owner, const std::string& field,
                                  const PoolSettings& settings);

    // Grows each persistent pool to the size a later copy asks for, and makes those it lacks.
    void GrowTo(const PoolManager& copy);
    // Sends every pool object in use back (raises PoolObject.OnDeactivateAllPoolObjects).
    void DeactivateActivePoolObjects();
    void OnSceneChanged();
    // Forgets the scene pools; their objects stay and go with their scene. Called when a scene load
    // starts.
    void ClearScenePools();

    // Read-only views for tests and state dumps; null when there is no such pool.
    const Pool* FindScenePool(std::string_view templatePath);
    const Pool* FindDontDestroyPool(std::string_view templatePath);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Table = std::unordered_map<const Engine::Template*, Pool>;
    struct Placement {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    template <class T>
    static T* ComponentOf(Engine::GameObject* object) {
        return object ? object->GetComponent<T>() : nullptr;
    }
    static Core::PoolObject* PoolObjectOf(ObjectInstance* instance) {
        return instance ? instance->PoolObject() : nullptr;
    }
    static Engine::GameObject* ObjectOf(ObjectInstance* instance) {
        return instance ? instance->EngineObject() : nullptr;
    }

    // The pool of the template in a table; a scene pool whose scene went is dropped on the way.
    Pool* Find(Table& table, std::string_view templatePath);
    ObjectInstance* Take(std::string_view templatePath, const Placement* at);
    ObjectInstance* TakeFrom(Table& table, std::string_view templatePath, const Placement* at);
    ObjectInstance* TakeFrom(Table& table, std::string_view templatePath) {
        return TakeFrom(table, templatePath, nullptr);
    }
    ObjectInstance* TakeFrom(Table& table, std::string_view templatePath, const Engine::Vector3& position,
                             const Engine::Quaternion& rotation) {
        const Placement at{position, rotation};
        return TakeFrom(table, templatePath, &at);
    }
    bool Create(Table& table, std::string_view templatePath, int size, bool autoFill, Engine::Transform& holderParent,
                const char* suffix, bool detachHolder);
    // Makes `count` copies under the pool's holder; false when the template cannot be built.
    static bool Fill(std::vector<ObjectInstance>& into, const std::string& templatePath, int count,
                     Engine::Transform& holder);

    std::vector<PoolSettings> _persistentPools;
    PoolSettings _soundPool;
    Table _dontDestroyPoolsDictionary;
    Table _scenePoolsDictionary;
    const Engine::Template* _soundKeyPool = nullptr;
};

}  // namespace Game::Core

#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Object.h"

// A script that needs several frames to get ready: its own progress from 0 to 1.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual float GetInitProgress() = 0;
};

namespace Game::Core {

// The initialization gate of a scene: scripts that need several frames register, report their
// progress and unregister when done. The scene system counts a scene as ready once the gate is done.
class Initialization final : public Engine::Component {
    VELMORA_COMPONENT(Initialization)
public:
    // The live gate, or null.
    static Initialization* current() { return Gate::Instance(); }
    // The live gate; else a new object "InitializationObject" with one.
    static Initialization* CreateOrGetCurrent();

    bool IsDone() const { return _isDone; }
    void AddInitProc(IInitializable* script);
    void RemoveInitProc(IInitializable* script);
    // The mean of the registered scripts' progress; with none, 1 when done, else 0.
    float GetInitProgress() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using Gate = Engine::FirstInstance<Initialization>;

    bool _isDone = false;
    std::vector<IInitializable*> _initProcesses;
};

}  // namespace Game::Core

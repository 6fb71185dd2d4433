#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "framework/helpers/MonoSingleton.h"
#include "framework/helpers/SceneLoadChannels.h"
#include "framework/loadscreens/LoadScreen.h"
#include "framework/scenes/SceneTypes.h"

namespace Game::Core {

// A scene as the scene system remembers it after the engine has replaced it.
struct SceneHandle {
    std::string name;
    int buildIndex = -1;
};

// The one scene loader of the menus and screens. A load with a load screen shows the screen, loads
// once it is up, follows the load's progress, waits for the new scene's initialization gate, then
// hides the screen and announces the scene as ready. One load at a time: a request made while a load
// or its initialization runs is dropped. Lives for the whole run.
// OnSceneStartLoading (a load through the scene system is about to start) comes from SceneSystemChannels.
class SceneSystem final : public MonoSingleton<SceneSystem>, public SceneSystemChannels {
    VELMORA_COMPONENT(SceneSystem)
public:
    static constexpr const char* MAIN_MENU_SCENE = "MainMenu";
    static constexpr const char* GAME_SCENE = "GameScene";
    static constexpr const char* LOADER_SCENE = "_Loader";

    // The scene the engine reported as loaded last, and the one before it.
    static inline SceneHandle ActiveScene;
    static inline SceneHandle PreviousScene;
    // The new scene is loaded and its initialization gate is done (raised as the hide starts).
    static inline Engine::Event<> OnSceneFullReady{"SceneSystem.OnSceneFullReady"};
    // The engine unloaded the scene of that name.
    static inline Engine::Event<const std::string&> OnSceneUnloaded{"SceneSystem.OnSceneUnloaded"};
    SceneTypes CurrentSceneType() const { return _currentSceneType; }
    // Neither loading nor waiting for the new scene's initialization.
    bool IsIdle() const { return !_sceneLoading && !_scriptsInitialization; }

    // Synchronous loads (at the end of the frame). Without a screen the load starts at once; with
    // one, once the "in" screen is up; the "out" screen (the "in" one when none is given) hides.
    void LoadSceneSwitch(std::string_view sceneName, SceneTypes type);
    void LoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens screen);
    void LoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens in, LoadScreens out);
    void LoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens in, LoadScreen* out);
    void LoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreen* in, LoadScreen* out);
    // The same through the engine's asynchronous load.
    void AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type);
    void AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens screen);
    void AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens in, LoadScreens out);
    void AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens in, LoadScreen* out);
    void AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreen* in, LoadScreen* out);
    // Loads ActiveScene again with the type of the last load through the scene system.
    void ReloadActiveScene(bool async);
    void ReloadActiveScene(LoadScreens screen, bool async);

    // Progress of the followed loads (1 once done) and the last progress read from the gate.
    float TotalSceneLoadProgress() const { return _totalSceneLoadProgress; }

    void Reflect(Engine::FieldVisitor& v) override;

    bool VerboseLogs = false;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Which screen ends a load; a screen made for the request goes when the request is dropped.
    struct HideThrough {
        Engine::Ref<LoadScreen> screen;
        bool createdForRequest = false;
    };

    void Switch(std::string_view sceneName, SceneTypes type, bool async, LoadScreens in, HideThrough out);
    void Switch(std::string_view sceneName, SceneTypes type, bool async, LoadScreen* in, HideThrough out);
    LoadScreen::VoidAction LoadWhenUp(std::string_view sceneName, SceneTypes type, bool async, HideThrough out);
    // False when the request was dropped (busy, or a scene the list does not hold).
    bool StartSceneLoad(const std::string& sceneName, SceneTypes type, bool async);
    Engine::Routine SceneLoadProgress(SceneTypes targetSceneType);
    Engine::Routine GetTotalProgress();
    void OnEngineSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode mode);

    SceneTypes _currentSceneType = SceneTypes::Undefined;
    Engine::RoutineHandle _sceneLoading;
    Engine::RoutineHandle _scriptsInitialization;
    std::vector<std::shared_ptr<Engine::AsyncOperation>> _scenesLoad;
    Engine::Ref<LoadScreen> _hideLoadScreenTransition;
    float _totalSceneLoadProgress = 0;
    float _totalInitialisationProgress = 0;
    bool _sceneLoadedSinceRequest = false;
};

}  // namespace Game::Core

/*
 * Takes every scene change from request to ready. The request overloads end in StartSceneLoad,
 * either directly or as a callback that a load screen runs once it is up. SceneLoadProgress then
 * follows the engine's load and hands over to GetTotalProgress, which waits for the engine's
 * loaded report and the scene's gate, hides the screen and raises OnSceneFullReady. The handles of
 * these two routines double as the busy state, so the second is set before the first is cleared.
 */
#include "framework/scenes/SceneSystem.h"

#include <utility>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/helpers/GlobalEventsManager.h"
#include "framework/helpers/RoutineHelper.h"
#include "framework/loadscreens/LoadScreenManager.h"
#include "framework/scenes/IStartSequence.h"
#include "framework/scenes/Initialization.h"

namespace Game::Core {

namespace {
// The callback puts both class-wide handles back to an empty name and index -1.
const Engine::ClassState kClassState{[] {
    SceneSystem::ActiveScene = {};
    SceneSystem::PreviousScene = {};
}};

constexpr float kFirstSceneDelay = 0.5f;  // real seconds

SceneHandle HandleOf(const Engine::Scene& scene) { return {scene.name(), scene.buildIndex()}; }

// Objects already being destroyed do not count, so a sequence on its way out cannot hold up the
// loader scene.
bool HoldsStartSequence(const Engine::Scene& scene) {
    for (const auto& object : scene.objects())
        if (!object->IsDestroying() && object->GetComponent<IStartSequence>()) return true;
    return false;
}
}  // namespace

void SceneSystem::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "VerboseLogs", VerboseLogs); }

void SceneSystem::Awake() {
    MonoSingleton::Awake();
    // An instance the base class has marked for destruction must not subscribe, or it would also
    // write to the shared scene handles.
    if (_awakeDestroyObj) return;
    Engine::SceneManager::sceneLoaded.Add(this, &SceneSystem::OnEngineSceneLoaded);
    static const int unloadedTag = 0;
    Engine::SceneManager::sceneUnloaded.Add(this, &unloadedTag,
                                            [](Engine::Scene& scene) { OnSceneUnloaded.Invoke(scene.name()); });
    const Engine::Scene& active = Engine::SceneManager::GetActiveScene();
    ActiveScene = HandleOf(active);
    Engine::DontDestroyOnLoad(gameObject());
    // A bare loader scene goes straight on to the game; one with a start sequence leaves that to it.
    if (ActiveScene.name == LOADER_SCENE && !HoldsStartSequence(active))
        RoutineHelper::WaitForAction(
            [self = Engine::Ref<SceneSystem>(this)] {
                // The reference is resolved only after the delay, so nothing is loaded if the
                // system is gone by then.
                if (SceneSystem* live = self.Get()) live->StartSceneLoad(GAME_SCENE, SceneTypes::LevelScene, true);
            },
            kFirstSceneDelay, true);
}

// A run begun directly in a game scene has no load to announce it as ready, so the event is raised
// here after the delay. The loader scene is left out because it is only a stop on the way to
// another scene.
void SceneSystem::Start() {
    if (_awakeDestroyObj || ActiveScene.name == LOADER_SCENE) return;
    RoutineHelper::WaitForAction([] { OnSceneFullReady.Invoke(); }, kFirstSceneDelay, true);
}

void SceneSystem::OnDestroy() {
    MonoSingleton::OnDestroy();
    Engine::SceneManager::sceneLoaded.RemoveAll(this);
    Engine::SceneManager::sceneUnloaded.RemoveAll(this);
}

// Runs for each load the engine reports. Going from A to B leaves A in PreviousScene and B in
// ActiveScene, and the flag lets GetTotalProgress go on.
void SceneSystem::OnEngineSceneLoaded(Engine::Scene& scene, Engine::LoadSceneMode) {
    PreviousScene = std::move(ActiveScene);
    ActiveScene = HandleOf(scene);
    _sceneLoadedSinceRequest = true;
}

// ---- requests ----

void SceneSystem::LoadSceneSwitch(std::string_view sceneName, SceneTypes type) {
    StartSceneLoad(std::string(sceneName), type, false);
}
void SceneSystem::LoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens screen) {
    Switch(sceneName, type, false, screen, {});
}
void SceneSystem::LoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens in, LoadScreens out) {
    // The "out" screen is created at once, before the "in" screen is up, and marked as made for
    // this request so that a dropped request destroys it.
    Switch(sceneName, type, false, in, {LoadScreenManager::CreateLoadScreen(out), true});
}
void SceneSystem::LoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens in, LoadScreen* out) {
    Switch(sceneName, type, false, in, {out, false});
}
void SceneSystem::LoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreen* in, LoadScreen* out) {
    Switch(sceneName, type, false, in, {out ? out : in, false});
}

void SceneSystem::AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type) {
    StartSceneLoad(std::string(sceneName), type, true);
}
void SceneSystem::AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens screen) {
    Switch(sceneName, type, true, screen, {});
}
void SceneSystem::AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens in, LoadScreens out) {
    Switch(sceneName, type, true, in, {LoadScreenManager::CreateLoadScreen(out), true});
}
void SceneSystem::AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreens in, LoadScreen* out) {
    Switch(sceneName, type, true, in, {out, false});
}
void SceneSystem::AsyncLoadSceneSwitch(std::string_view sceneName, SceneTypes type, LoadScreen* in, LoadScreen* out) {
    Switch(sceneName, type, true, in, {out ? out : in, false});
}

// Until a first load has finished the type is Undefined, and such a reload raises neither of the
// global level events.
void SceneSystem::ReloadActiveScene(bool async) {
    const std::string name = ActiveScene.name;
    if (async)
        AsyncLoadSceneSwitch(name, _currentSceneType);
    else
        LoadSceneSwitch(name, _currentSceneType);
}

void SceneSystem::ReloadActiveScene(LoadScreens screen, bool async) {
    const std::string name = ActiveScene.name;
    if (async)
        AsyncLoadSceneSwitch(name, _currentSceneType, screen);
    else
        LoadSceneSwitch(name, _currentSceneType, screen);
}

void SceneSystem::Switch(std::string_view sceneName, SceneTypes type, bool async, LoadScreens in, HideThrough out) {
    LoadScreenManager::ShowLoadScreen(in, LoadWhenUp(sceneName, type, async, out));
}

void SceneSystem::Switch(std::string_view sceneName, SceneTypes type, bool async, LoadScreen* in, HideThrough out) {
    LoadScreenManager::ShowLoadScreen(in, LoadWhenUp(sceneName, type, async, out));
}

// The hide screen is bound to its request, so a request dropped as busy leaves the running load's
// screen alone and takes the screen made for it along.
LoadScreen::VoidAction SceneSystem::LoadWhenUp(std::string_view sceneName, SceneTypes type, bool async,
                                               HideThrough out) {
    // The callback may run frames later, so it holds its own copy of the name, as the caller's
    // view may no longer be valid, and a reference that reads null once the system is destroyed.
    return [self = Engine::Ref<SceneSystem>(this), name = std::string(sceneName), type, async, out] {
        SceneSystem* live = self.Get();
        if (live && live->StartSceneLoad(name, type, async)) {
            live->_hideLoadScreenTransition = out.screen;
            return;
        }
        // Only a screen made for the request is destroyed; one passed in by the caller stays the
        // caller's.
        if (LoadScreen* made = out.screen.Get(); made && out.createdForRequest) Engine::Destroy(&made->gameObject());
    };
}

// ---- the load ----

bool SceneSystem::StartSceneLoad(const std::string& sceneName, SceneTypes type, bool async) {
    // Busy covers both the load and the wait for the gate. The message appears only with
    // VerboseLogs, so callers must rely on the false result.
    if (!IsIdle()) {
        if (VerboseLogs) Engine::Log::Error("Scene is already loading or scripts is not initialized yet!");
        return false;
    }
    // Checked before any event is raised or state changed, so an unknown name leaves the current
    // scene as it was.
    if (Engine::SceneManager::IndexOf(sceneName) < 0) {
        Engine::Log::Error("SceneSystem: scene '{}' is not in the scene list; nothing was loaded", sceneName);
        if (LoadScreenManager::IsActive()) LoadScreenManager::HideLoadScreen();  // the screen shown for it
        return false;
    }
    OnSceneStartLoading.Invoke();
    // Cleared before the engine is asked, so that a report from an earlier load cannot pass for
    // this one.
    _sceneLoadedSinceRequest = false;
    // _currentSceneType still holds the type of the scene being left. Level to main menu therefore
    // raises the return event, while splash screen to main menu raises nothing.
    if (type == SceneTypes::LevelScene)
        GlobalEventsManager::StartLevelSceneLoading();
    else if (type == SceneTypes::MainMenu && _currentSceneType == SceneTypes::LevelScene)
        GlobalEventsManager::ReturnMainManuFromLevel();
    if (VerboseLogs) Engine::Log::Info("Начинаю загрузку {}!", sceneName);
    if (async)
        _scenesLoad.push_back(Engine::SceneManager::LoadSceneAsync(sceneName));
    else
        Engine::SceneManager::LoadScene(sceneName);
    _sceneLoading = StartRoutine(SceneLoadProgress(type));
    return true;
}

// A synchronous load puts nothing in the list, so the loop is skipped and the progress goes
// straight to 1.
Engine::Routine SceneSystem::SceneLoadProgress(SceneTypes targetSceneType) {
    for (size_t i = 0; i < _scenesLoad.size(); ++i) {
        while (!_scenesLoad[i]->isDone()) {
            float sum = 0;
            for (const auto& operation : _scenesLoad) sum += operation->progress();
            _totalSceneLoadProgress = sum / static_cast<float>(_scenesLoad.size());
            if (VerboseLogs) Engine::Log::Info("прогресс сцены: {}!", _totalSceneLoadProgress);
            co_await Engine::NextFrame{};
        }
    }
    _totalSceneLoadProgress = 1;
    // Changed only now, because StartSceneLoad needed the old type to recognize a return from a
    // level.
    _currentSceneType = targetSceneType;
    // Started before _sceneLoading is cleared, so IsIdle stays false between the two phases and no
    // request slips in.
    _scriptsInitialization = StartRoutine(GetTotalProgress());
    _scenesLoad.clear();
    _sceneLoading = {};
}

Engine::Routine SceneSystem::GetTotalProgress() {
    // A synchronous load takes effect at the end of the frame it was asked in; asked for before this
    // frame's routines (from a click, or between frames), that is the end of this frame.
    do co_await Engine::NextFrame{};
    while (!_sceneLoadedSinceRequest && !Engine::SceneManager::LoadFailed());
    // Held as a reference and resolved anew at each use, because the screen may be destroyed while
    // the gate is still working.
    const Engine::Ref<LoadScreen> screen =
        LoadScreenManager::IsActive() ? LoadScreenManager::GetActiveScreen() : nullptr;
    // The wait also ends when the gate itself is destroyed. Each half of the load counts equally:
    // with the scene at 1 and the gate at 0.5 the screen shows (0.5 + 1) * 0.5 = 0.75.
    if (const Engine::Ref<Initialization> gate = Initialization::current()) {
        while (gate && !gate->IsDone()) {
            _totalInitialisationProgress = gate->GetInitProgress();
            if (LoadScreen* live = screen.Get())
                live->OnUpdateLoadProgress((_totalInitialisationProgress + _totalSceneLoadProgress) * 0.5f);
            co_await Engine::NextFrame{};
        }
    }
    if (LoadScreen* live = screen.Get()) {
        live->OnUpdateLoadProgress(1);
        LoadScreenManager::HideLoadScreen(_hideLoadScreenTransition.Get());
    } else if (LoadScreen* unshown = _hideLoadScreenTransition.Get()) {
        // With no screen left to hide, the one meant for hiding would never be used, so it is
        // destroyed here.
        Engine::Destroy(&unshown->gameObject());
    }
    // Emptied so that the next load does not hide through this load's screen.
    _hideLoadScreenTransition.Reset();
    // Cleared before the event, so a handler of OnSceneFullReady finds the system idle and can
    // request the next load.
    _scriptsInitialization = {};
    OnSceneFullReady.Invoke();
}

}  // namespace Game::Core

/*
 * Routes static show and hide requests to one active load screen, and runs the callback at once
 * when there is nothing to wait for. A request first resolves the live manager, then goes by the
 * active screen's state: answer immediately, join a transition already under way or start a new
 * one. Shows that need a transition end up in ShowInstance and hides in HideThrough, where the
 * active screen is swapped. A completed hide destroys its screen, so a later show by kind works on
 * a fresh copy of a template.
 */
#include "framework/loadscreens/LoadScreenManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/data/Instantiate.h"

namespace Game::Core {

namespace {
void Run(const LoadScreen::VoidAction& callback) {
    if (callback) callback();
}
}  // namespace

void LoadScreenManager::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_loadScreenTemplates", _loadScreenTemplates);
}

void LoadScreenManager::Awake() {
    MonoSingleton::Awake();
    // A duplicate manager stops here, before it could be made persistent beside the first one.
    if (_awakeDestroyObj) return;
    gameObject().SetActive(false);
    Engine::DontDestroyOnLoad(gameObject());
}

LoadScreenManager* LoadScreenManager::Live() {
    LoadScreenManager* manager = ExistingInstance();
    // A manager marked in Awake counts as none, so callers take the no-manager path instead of
    // working on an object that is on its way out.
    return manager && !manager->_awakeDestroyObj ? manager : nullptr;
}

LoadScreen* LoadScreenManager::ShowLoadScreen(LoadScreens type, VoidAction callback) {
    LoadScreenManager* manager = Live();
    if (!manager) {
        Run(callback);
        Engine::Log::Warning("LoadScreenManager doesn't exist, can't perform show. Callback was executed");
        return nullptr;
    }
    int index = manager->IndexOf(type);
    if (index < 0) {
        Engine::Log::Error("There is no {} in array of loadScreensData!\nPicked up {} screen.", Engine::EnumName(type),
                           manager->_loadScreenTemplates.empty() || !manager->_loadScreenTemplates[0]
                               ? "no"
                               : Engine::EnumName(manager->_loadScreenTemplates[0]->Type()));
        // Index 0 is used even when the list is empty; Instantiate then finds no template there,
        // reports it and returns null.
        index = 0;
    }
    if (LoadScreen* active = manager->_activeLoadScreen.Get()) {
        // A screen that is fully up satisfies the request whatever its kind: asking for CutoutCube
        // while FadeInOut is up returns the FadeInOut screen.
        if (active->CurrentState() == LoadScreenState::Active) {
            Run(callback);
            return active;
        }
        if (active->CurrentState() == LoadScreenState::Showing) {
            // Joins the running show instead of restarting it, so the callback waits for that show
            // to complete.
            if (callback) active->OnLoaderShown.Add(active, &manager->_activeLoadScreen, std::move(callback));
            return active;
        }
    }
    // Reached with no active screen, or with one that is Hiding, Inactive or Undefined;
    // ShowInstance clears away a hiding one before the new copy starts.
    LoadScreen* instance = manager->Instantiate(index);
    if (!instance) {
        // The callback still runs when no screen could be made, so a caller that continues its
        // load from it does not wait forever.
        Run(callback);
        return manager->_activeLoadScreen.Get();
    }
    manager->ShowInstance(*instance, std::move(callback));
    return manager->_activeLoadScreen.Get();
}

LoadScreen* LoadScreenManager::ShowLoadScreen(LoadScreen* instance, VoidAction callback) {
    LoadScreenManager* manager = Live();
    if (!manager || !instance) {
        Run(callback);
        if (!manager)
            Engine::Log::Warning("LoadScreenManager doesn't exist, can't perform show. Callback was executed");
        else
            Engine::Log::Error("LoadScreenManager: no load screen given to show. Callback was executed");
        return nullptr;
    }
    manager->ShowInstance(*instance, std::move(callback));
    return manager->_activeLoadScreen.Get();
}

void LoadScreenManager::ShowInstance(LoadScreen& instance, VoidAction callback) {
    if (LoadScreen* active = _activeLoadScreen.Get()) {
        switch (active->CurrentState()) {
            case LoadScreenState::Showing:
                Engine::Log::Warning("{} is already showing, not null callback will be invoked",
                                     Engine::EnumName(active->Type()));
                break;
            case LoadScreenState::Hiding:
                active->ForceStop();
                active->HideScreenImmediately();
                DropActiveScreen();
                break;
            case LoadScreenState::Active: Run(callback); return;
            default: break;
        }
    }
    _activeLoadScreen = &instance;
    // Screens made by Instantiate are children of this object, which sleeps between uses, so it
    // has to wake before the show starts.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    _isActive = true;
    switch (instance.CurrentState()) {
        case LoadScreenState::Showing:
            if (callback) instance.OnLoaderShown.Add(&instance, &_activeLoadScreen, std::move(callback));
            break;
        case LoadScreenState::Active: Run(callback); break;
        case LoadScreenState::Hiding:
            instance.ForceStop();
            instance.ShowScreen(std::move(callback));
            break;
        case LoadScreenState::Undefined:
        case LoadScreenState::Inactive: instance.ShowScreen(std::move(callback)); break;
    }
}

LoadScreen* LoadScreenManager::HideLoadScreen(VoidAction callback, LoadScreens targetHideScreenTransition) {
    LoadScreenManager* manager = Live();
    if (!manager) {
        Run(callback);
        Engine::Log::Warning("LoadScreenManager doesn't exist, can't perform hide. Callback was executed");
        return nullptr;
    }
    LoadScreen* active = manager->_activeLoadScreen.Get();
    // HideThrough makes the same test for the other overload. Here it also keeps a target screen
    // from being created when there is nothing to hide.
    if (!active || active->CurrentState() == LoadScreenState::Inactive) {
        Run(callback);
        return active;
    }
    // A null result means the active screen plays its own hide. That covers no target, a target of
    // the active kind and a copy that could not be made.
    LoadScreen* through =
        targetHideScreenTransition != LoadScreens::None && targetHideScreenTransition != active->Type()
            ? CreateLoadScreen(targetHideScreenTransition)
            : nullptr;
    manager->HideThrough(through, std::move(callback));
    return manager->_activeLoadScreen.Get();
}

LoadScreen* LoadScreenManager::HideLoadScreen(LoadScreen* instance, VoidAction callback) {
    LoadScreenManager* manager = Live();
    if (!manager) {
        Run(callback);
        Engine::Log::Warning("LoadScreenManager doesn't exist, can't perform hide. Callback was executed");
        return nullptr;
    }
    manager->HideThrough(instance, std::move(callback));
    return manager->_activeLoadScreen.Get();
}

void LoadScreenManager::HideThrough(LoadScreen* instance, VoidAction callback) {
    LoadScreen* active = _activeLoadScreen.Get();
    if (!active || active->CurrentState() == LoadScreenState::Inactive) {
        Run(callback);
        return;
    }
    if (instance && instance != active) {
        // The view stays covered, now by the other screen, which then plays its own hide.
        active->HideScreenImmediately();
        // The old screen has to be dropped before the reference moves on, because DropActiveScreen
        // destroys whatever the reference points to at that moment.
        DropActiveScreen();
        _activeLoadScreen = instance;
        instance->ShowScreenImmediately();
        active = instance;
    }
    switch (active->CurrentState()) {
        case LoadScreenState::Hiding:
            // The earlier hide's completion is attached already.
            if (callback) active->OnLoaderHiden.Add(active, &_activeLoadScreen, std::move(callback));
            return;
        case LoadScreenState::Undefined:
        case LoadScreenState::Inactive: Run(callback); return;
        // Only the running show is stopped; the progress it reached stays. A linear fade halted at
        // alpha 0.4 therefore hides from 0.4 and does not jump to 1 first.
        case LoadScreenState::Showing: active->ForceStop(); break;
        case LoadScreenState::Active: break;
    }
    // The callback comes last, after the flag is cleared and the reference reset. One that asks
    // for a new show straight away then finds no active screen and starts cleanly, and the show's
    // SetActive(true) is not undone by this cleanup.
    active->HideScreen([this, callback = std::move(callback)] {
        gameObject().SetActive(false);
        _isActive = false;
        DropActiveScreen();
        Run(callback);
    });
}

LoadScreen* LoadScreenManager::CreateLoadScreen(LoadScreens type) {
    LoadScreenManager* manager = Live();
    if (!manager) return nullptr;
    int index = manager->IndexOf(type);
    if (index < 0) {
        Engine::Log::Warning("Didn't find {} load screen so took {}", Engine::EnumName(type),
                             manager->_loadScreenTemplates.empty() || !manager->_loadScreenTemplates[0]
                                 ? "none"
                                 : Engine::EnumName(manager->_loadScreenTemplates[0]->Type()));
        index = 0;
    }
    return manager->Instantiate(index);
}

LoadScreen* LoadScreenManager::GetActiveScreen() {
    LoadScreenManager* manager = Live();
    return manager ? manager->_activeLoadScreen.Get() : nullptr;
}

LoadScreenState LoadScreenManager::GetActiveScreenState() {
    const LoadScreen* active = GetActiveScreen();
    return active ? active->CurrentState() : LoadScreenState::Undefined;
}

bool LoadScreenManager::IsActive() {
    const LoadScreenManager* manager = Live();
    return manager && manager->_isActive;
}

int LoadScreenManager::IndexOf(LoadScreens type) const {
    // Empty references are passed over and the first match wins. With templates FadeInOut, empty,
    // CutoutCube, a search for CutoutCube gives 2 and one for ImageFillInOut gives -1.
    for (size_t i = 0; i < _loadScreenTemplates.size(); ++i)
        if (const LoadScreen* screen = _loadScreenTemplates[i].Get(); screen && screen->Type() == type)
            return static_cast<int>(i);
    return -1;
}

LoadScreen* LoadScreenManager::Instantiate(int templateIndex) {
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends of
    // the range. An empty slot ends in the same error as an index out of range.
    const LoadScreen* original = static_cast<size_t>(templateIndex) < _loadScreenTemplates.size()
                                     ? _loadScreenTemplates[static_cast<size_t>(templateIndex)].Get()
                                     : nullptr;
    if (!original) {
        Engine::Log::Error("LoadScreenManager on '{}': load screen template {} is missing", gameObject().Path(),
                           templateIndex);
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(original->gameObject(), &transform());
    if (!copy) return nullptr;
    // The copy stays switched off until it is shown, so a screen from CreateLoadScreen can wait
    // without covering the view.
    copy->SetActive(false);
    return copy->GetComponent<LoadScreen>();
}

void LoadScreenManager::DropActiveScreen() {
    // Destroys the whole object, not just the component, so pointers to this screen returned
    // earlier must not be used afterwards.
    if (LoadScreen* active = _activeLoadScreen.Get()) Engine::Destroy(&active->gameObject());
    _activeLoadScreen.Reset();
}

}  // namespace Game::Core

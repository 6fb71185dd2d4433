#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "framework/helpers/MonoSingleton.h"
#include "framework/loadscreens/LoadScreen.h"

namespace Game::Core {

// Holds one template per kind of load screen, makes screen instances from them as its own children
// and turns show and hide requests into calls on the one active screen, whatever state it is in.
// Lives for the whole run; its object is active only while a screen is up.
class LoadScreenManager final : public MonoSingleton<LoadScreenManager> {
    VELMORA_COMPONENT(LoadScreenManager)
public:
    using VoidAction = LoadScreen::VoidAction;

    // Every operation runs its callback at once, and warns, when there is no manager.
    // The callback runs once the screen is fully up; returns the active screen.
    static LoadScreen* ShowLoadScreen(LoadScreens type, VoidAction callback = {});
    static LoadScreen* ShowLoadScreen(LoadScreen* instance, VoidAction callback = {});
    // Hides the active screen, through a screen of the target kind when it differs.
    static LoadScreen* HideLoadScreen(VoidAction callback = {},
                                      LoadScreens targetHideScreenTransition = LoadScreens::None);
    // Hides the active screen, through `instance` when it is another screen: that one covers the
    // view at once and plays its own hide.
    static LoadScreen* HideLoadScreen(LoadScreen* instance, VoidAction callback = {});
    // A new, inactive instance of that kind under the manager; null without a manager.
    static LoadScreen* CreateLoadScreen(LoadScreens type);
    static LoadScreen* GetActiveScreen();
    static LoadScreenState GetActiveScreenState();
    // A screen is up: set when a show starts, cleared when a hide completes.
    static bool IsActive();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    static LoadScreenManager* Live();
    int IndexOf(LoadScreens type) const;
    LoadScreen* Instantiate(int templateIndex);
    void ShowInstance(LoadScreen& instance, VoidAction callback);
    void HideThrough(LoadScreen* instance, VoidAction callback);
    void DropActiveScreen();

    // "Each element screen Type should be unique"; element 0 is the fallback.
    std::vector<Engine::Ref<LoadScreen>> _loadScreenTemplates;
    Engine::Ref<LoadScreen> _activeLoadScreen;
    bool _isActive = false;
};

}  // namespace Game::Core

#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/services/Notifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/SaveEnums.h"

namespace Game::UI {

// One on/off switch of the settings: a button over a track with a sliding knob and a state label.
struct SettingsSwitch {
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Image> Track;
    Engine::Ref<Engine::RectTransform> Knob;
    Engine::Ref<Engine::TextGraphic> State;
    void Reflect(Engine::FieldVisitor& v);
};

// One choice of the joystick's behaviour: a button whose back lights up when chosen.
struct SettingsChoice {
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<Engine::Image> Back;
    Engine::Ref<Engine::TextGraphic> Label;
    void Reflect(Engine::FieldVisitor& v);
};

// The player's settings, in the main menu and on the pause card: the sound and haptics switches and
// the joystick's behaviour go into the save record (written at the next focus loss); the music
// switch is the music button's preference, the screen shake (off, low, full: its knob at the left, the
// middle, the right) a preference of the cues. The switches show where each setting stands whenever the
// panel wakes or one changes. Where the player must allow notifications (a browser), a reminders row
// shows too, with room made for it on the card; elsewhere it stays hidden and the card as it is.
class SettingsPanel final : public Engine::Component {
    VELMORA_COMPONENT(SettingsPanel)
public:
    static constexpr float kKnobTravel = 30;  // canvas units either side of the track's middle
    static constexpr float kKnobSlide = 0.15f;

    static bool SoundOn();
    static bool MusicOn();
    static bool HapticsOn();
    static JoystickUI::JoystickBehaviours Joystick();

    void ToggleSound();
    void ToggleMusic();
    void ToggleHaptics();
    // Off, low, full, then off again.
    void CycleShake();
    void ChooseJoystick(JoystickUI::JoystickBehaviours behaviour);
    void ToggleReminders();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override { Refresh(0); }
    // The browser answers the reminders' question some frames after the tap.
    void Update() override;

private:
    void ChooseFixed() { ChooseJoystick(JoystickUI::JoystickBehaviours::Fixed); }
    void ChooseDynamic() { ChooseJoystick(JoystickUI::JoystickBehaviours::Dynamic); }
    void Refresh(float slide);
    void Show(SettingsSwitch& s, bool on, float slide) const;
    // `position` from -1 (the knob at the left) to 1 (at the right).
    void Show(SettingsSwitch& s, bool on, float position, std::string_view stateKey, float slide) const;
    void Show(SettingsChoice& c, bool chosen) const;
    bool RemindersShown() const;
    void MakeRoomForReminders();

    SettingsSwitch _sound, _music, _haptics, _shake, _reminders;
    // The card grows by _remindersRoom; what sits above the row moves up by half of it, what sits
    // below moves down by half, so the card keeps its middle.
    Engine::Ref<Engine::RectTransform> _card;
    std::vector<Engine::Ref<Engine::RectTransform>> _aboveReminders, _belowReminders;
    float _remindersRoom = 128;
    Engine::NotificationConsent _shownConsent = Engine::NotificationConsent::NotNeeded;
    SettingsChoice _joystickFixed, _joystickDynamic;
    Engine::Color _onColor{0.36f, 0.82f, 0.76f, 1};
    Engine::Color _offColor{0.23f, 0.26f, 0.38f, 1};
    Engine::Color _chosenColor{0.97f, 0.58f, 0.13f, 1};
    Engine::Color _chosenTextColor{0.1f, 0.08f, 0.14f, 1};
    Engine::Color _choiceColor{0.17f, 0.2f, 0.32f, 1};
    Engine::Color _choiceTextColor{0.97f, 0.97f, 1, 1};
};

}  // namespace Game::UI

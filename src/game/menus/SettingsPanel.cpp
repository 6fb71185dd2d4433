/*
 * Reads each setting from whichever object owns it at the moment, and draws the switches from
 * those answers. A toggle changes the owner first and then calls Refresh, which asks the getters
 * again, so the panel keeps no copy of a setting that could go stale. The one remembered value is
 * the consent last drawn, which Update compares with the service's to notice a late answer. Most
 * owners have a live form and a stored form, and the getter and its toggle must pick between them
 * in the same order.
 */
#include "game/menus/SettingsPanel.h"

#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "engine/data/AssetDatabase.h"
#include "engine/platform/PlayerPrefs.h"
#include "framework/audio/AudioManager.h"
#include "game/devices/VibrationsManager.h"
#include "game/feel/FeelSettings.h"
#include "game/input/Joystick.h"
#include "game/input/JoystickSettingsSO.h"
#include "game/localization/StringTable.h"
#include "game/menus/Sound.h"
#include "game/save/SaveSystem.h"

namespace Game::UI {
namespace {
using JoystickUI::JoystickBehaviours;

// Returns a reference into the save system's data, so an assignment through it changes the record
// itself.
SaveData& Record() { return Core::SaveSystem::Instance()->Data(); }

// A button left unset in the data is skipped, so a panel may leave out some of its rows.
template <class Owner>
void Bind(const Engine::Ref<Engine::Button>& button, Owner* owner, void (Owner::*click)()) {
    if (Engine::Button* b = button.Get()) b->onClick.Add(owner, click);
}
}  // namespace

void SettingsSwitch::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "Button", Button);
    Engine::Field(v, "Track", Track);
    Engine::Field(v, "Knob", Knob);
    Engine::Field(v, "State", State);
}

void SettingsChoice::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "Button", Button);
    Engine::Field(v, "Back", Back);
    Engine::Field(v, "Label", Label);
}

void SettingsPanel::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_sound", _sound);
    Engine::Field(v, "_music", _music);
    Engine::Field(v, "_haptics", _haptics);
    Engine::Field(v, "_shake", _shake);
    Engine::Field(v, "_reminders", _reminders);
    Engine::Field(v, "_card", _card);
    Engine::Field(v, "_aboveReminders", _aboveReminders);
    Engine::Field(v, "_belowReminders", _belowReminders);
    Engine::Field(v, "_remindersRoom", _remindersRoom);
    Engine::Field(v, "_joystickFixed", _joystickFixed);
    Engine::Field(v, "_joystickDynamic", _joystickDynamic);
    Engine::Field(v, "_onColor", _onColor);
    Engine::Field(v, "_offColor", _offColor);
    Engine::Field(v, "_chosenColor", _chosenColor);
    Engine::Field(v, "_chosenTextColor", _chosenTextColor);
    Engine::Field(v, "_choiceColor", _choiceColor);
    Engine::Field(v, "_choiceTextColor", _choiceTextColor);
}

void SettingsPanel::Awake() {
    Bind(_sound.Button, this, &SettingsPanel::ToggleSound);
    Bind(_music.Button, this, &SettingsPanel::ToggleMusic);
    Bind(_haptics.Button, this, &SettingsPanel::ToggleHaptics);
    Bind(_shake.Button, this, &SettingsPanel::CycleShake);
    Bind(_joystickFixed.Button, this, &SettingsPanel::ChooseFixed);
    Bind(_joystickDynamic.Button, this, &SettingsPanel::ChooseDynamic);
    Bind(_reminders.Button, this, &SettingsPanel::ToggleReminders);
    Engine::Button* row = _reminders.Button.Get();
    if (!row) return;
    // NotNeeded means there is nothing to ask the player, so the row is hidden and the layout
    // stays untouched.
    const bool asked = Engine::NotificationDisplay::Service().Consent() != Engine::NotificationConsent::NotNeeded;
    row->gameObject().SetActive(asked);
    if (asked) MakeRoomForReminders();
}

// Adds to the current layout and does not set it outright, so it must run once per panel; a second
// call would grow the card again. With a room of 128 the card gets 128 taller, the upper items
// rise 64 and the lower ones drop 64.
void SettingsPanel::MakeRoomForReminders() {
    if (Engine::RectTransform* card = _card.Get()) card->sizeDelta.y += _remindersRoom;
    for (const auto& above : _aboveReminders)
        if (Engine::RectTransform* t = above.Get()) t->anchoredPosition.y += _remindersRoom / 2;
    for (const auto& below : _belowReminders)
        if (Engine::RectTransform* t = below.Get()) t->anchoredPosition.y -= _remindersRoom / 2;
}

bool SettingsPanel::RemindersShown() const {
    const Engine::Button* row = _reminders.Button.Get();
    return row && row->gameObject().activeSelf();
}

void SettingsPanel::Update() {
    // Refresh stores the consent it draws, so a change triggers one refresh and not one per frame.
    if (RemindersShown() && Engine::NotificationDisplay::Service().Consent() != _shownConsent) Refresh(kKnobSlide);
}

bool SettingsPanel::SoundOn() {
    // The live manager wins over the record; ToggleSound writes to the same one of the two, so the
    // new state is what the next read returns.
    if (auto* audio = Audio::AudioManager::ExistingInstance()) return audio->SoundsEnabled();
    return Record().SoundsEnabled;
}

bool SettingsPanel::MusicOn() {
    if (const Skyshard::Sound* music = Skyshard::Sound::Instance()) return music->active;
    // The default of 1 makes music count as on until the player has switched it, as Sound::Awake
    // also assumes.
    return Engine::PlayerPrefs::GetInt(Skyshard::Sound::kPrefKey, 1) != 0;
}

bool SettingsPanel::HapticsOn() { return Core::VibrationsManager::Instance().HapticEnabled(); }

// A record that never chose shows the joystick's default.
JoystickBehaviours SettingsPanel::Joystick() {
    // Falls through four sources: the live joystick, the saved choice, the settings asset's
    // default and, if that asset does not load, Fixed.
    if (const JoystickUI::Joystick* live = JoystickUI::Joystick::Instance()) return live->BehaviourType();
    const JoystickBehaviours saved = Record().JoystickBehaviour;
    if (saved != JoystickBehaviours::None) return saved;
    const auto* settings = Engine::AssetDatabase::Load<JoystickUI::JoystickSettingsSO>("settings/JoystickSettings");
    return settings ? settings->DefaultJoystickBehaviour : JoystickBehaviours::Fixed;
}

void SettingsPanel::ToggleSound() {
    const bool on = !SoundOn();
    if (auto* audio = Audio::AudioManager::ExistingInstance())
        audio->SetSoundsEnabled(on);
    else
        Record().SoundsEnabled = on;
    Refresh(kKnobSlide);
}

void SettingsPanel::ToggleMusic() {
    if (Skyshard::Sound* music = Skyshard::Sound::Instance())
        music->OnBtnPressed();
    else
        Engine::PlayerPrefs::SetInt(Skyshard::Sound::kPrefKey, MusicOn() ? 0 : 1);
    Refresh(kKnobSlide);
}

void SettingsPanel::ToggleHaptics() {
    Core::VibrationsManager::Instance().SetHapticEnabled(!HapticsOn());
    Refresh(kKnobSlide);
}

void SettingsPanel::CycleShake() {
    Feel::SetScreenShake(Feel::NextShake(Feel::ScreenShake()));
    Refresh(kKnobSlide);
}

// A live joystick switches at once (and writes the record itself).
void SettingsPanel::ChooseJoystick(JoystickBehaviours behaviour) {
    // Written here too because there may be no live joystick to do it, as in a menu without one;
    // Joystick() then reads the choice back from the record.
    Record().JoystickBehaviour = behaviour;
    JoystickUI::Joystick::SwitchBehaviour(behaviour);
    Refresh(kKnobSlide);
}

void SettingsPanel::ToggleReminders() {
    Engine::NotificationDisplay::Service().ToggleConsent();
    // Draws the consent as it stands right after the tap; an answer that comes later is picked up
    // by Update.
    Refresh(kKnobSlide);
}

// A slide of 0 places the knobs at once, as when the panel is enabled; a positive one moves them
// over that many real seconds.
void SettingsPanel::Refresh(float slide) {
    Show(_sound, SoundOn(), slide);
    Show(_music, MusicOn(), slide);
    Show(_haptics, HapticsOn(), slide);
    // Three strengths share a two-state switch: Low and Full both use the on colour, and only the
    // knob's position and the label tell them apart.
    switch (Feel::ScreenShake()) {
        case Feel::ShakeStrength::Off: Show(_shake, false, -1, "settings.off", slide); break;
        case Feel::ShakeStrength::Low: Show(_shake, true, 0, "settings.shakeLow", slide); break;
        case Feel::ShakeStrength::Full: Show(_shake, true, 1, "settings.shakeFull", slide); break;
    }
    const JoystickBehaviours joystick = Joystick();
    Show(_joystickFixed, joystick == JoystickBehaviours::Fixed);
    Show(_joystickDynamic, joystick == JoystickBehaviours::Dynamic);
    // Leaves before _shownConsent is touched; Update does not compare it either while the row is
    // hidden.
    if (!RemindersShown()) return;
    _shownConsent = Engine::NotificationDisplay::Service().Consent();
    switch (_shownConsent) {
        case Engine::NotificationConsent::On: Show(_reminders, true, slide); break;
        // Blocked looks like off but has its own label; the remaining states read as plain off.
        case Engine::NotificationConsent::Blocked:
            Show(_reminders, false, -1, "settings.remindersBlocked", slide);
            break;
        default: Show(_reminders, false, slide); break;
    }
}

void SettingsPanel::Show(SettingsSwitch& s, bool on, float slide) const {
    Show(s, on, on ? 1.f : -1.f, on ? "settings.on" : "settings.off", slide);
}

void SettingsPanel::Show(SettingsSwitch& s, bool on, float position, std::string_view stateKey, float slide) const {
    if (Engine::Image* track = s.Track.Get()) track->color = on ? _onColor : _offColor;
    if (Engine::TextGraphic* state = s.State.Get()) state->SetText(Localization::StringTable::Translate(stateKey));
    Engine::RectTransform* knob = s.Knob.Get();
    if (!knob) return;
    // Position -1 gives x = -30, 0 the middle and 1 gives x = 30; the knob's authored height is
    // kept.
    const Engine::Vector2 to{position * kKnobTravel, knob->anchoredPosition.y};
    // An earlier slide still running would go on writing the position and pull the knob away from
    // its new place, also when that place is set at once.
    Engine::Tweens::Kill(knob);
    if (slide <= 0) {
        knob->anchoredPosition = to;
        return;
    }
    // Real time keeps the knob moving while the game is paused, since the panel also sits on the
    // pause card.
    Engine::Tweens::To<Engine::Vector2>(knob, knob->anchoredPosition, to, slide, [knob](Engine::Vector2 p) {
        knob->anchoredPosition = p;
    }).SetRealTime();
}

void SettingsPanel::Show(SettingsChoice& c, bool chosen) const {
    if (Engine::Image* back = c.Back.Get()) back->color = chosen ? _chosenColor : _choiceColor;
    if (Engine::TextGraphic* label = c.Label.Get()) label->color = chosen ? _chosenTextColor : _choiceTextColor;
}

}  // namespace Game::UI

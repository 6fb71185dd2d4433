#include <gtest/gtest.h>

#include <functional>

#include "MenuFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Haptics.h"
#include "game/devices/VibrationsManager.h"
#include "game/input/Joystick.h"

namespace {

using Game::JoystickUI::JoystickBehaviours;
using Test::MenuFixture;

class SettingsTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        MakePauseCanvas();
        Canvas().PauseGame(true, 0);
        Frame();
    }
    Game::UI::SettingsPanel& Panel() {
        return Screen<Game::UI::SettingsPanel>(gameCanvas, "PauseState/SafeArea/Card/Settings");
    }
    const Engine::Text& StateText(const std::string& row) {
        return Screen<Engine::Text>(gameCanvas, "PauseState/SafeArea/Card/Settings/" + row + "/State");
    }
};

// Each switch, tapped as the player taps it, writes the save record (the file follows at the next
// focus loss) and shows where it now stands; tapped again, it goes back.
TEST_F(SettingsTest, TogglesWriteTheSaveRecord) {
    struct Case {
        const char* row;
        std::function<bool()> saved;
    };
    const Case cases[] = {
        {"Sound", [this] { return Record().SoundsEnabled; }},
        {"Haptics", [this] { return Record().HapticEnabled; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const bool before = c.saved();
        EXPECT_EQ(StateText(c.row).text(), before ? "On" : "Off");
        Tap(SettingsRow(c.row));
        EXPECT_EQ(c.saved(), !before);
        EXPECT_EQ(StateText(c.row).text(), !before ? "On" : "Off");
        Tap(SettingsRow(c.row));
        EXPECT_EQ(c.saved(), before);
    }
    Tap(SettingsRow("Sound"));
    EXPECT_FALSE(Game::Audio::AudioManager::Instance()->SoundsEnabled())
        << "the audio manager is switched, not only the record";
    Tap(SettingsRow("Haptics"));
    EXPECT_TRUE(Game::Core::VibrationsManager::Instance().HapticEnabled());
}

TEST_F(SettingsTest, TheJoystickChoiceWritesTheRecordAndSwitchesTheLiveJoystick) {
    EXPECT_EQ(Game::UI::SettingsPanel::Joystick(), JoystickBehaviours::Fixed) << "a new record shows the default";
    for (const auto& [row, behaviour] :
         {std::pair{"Dynamic", JoystickBehaviours::Dynamic}, std::pair{"Fixed", JoystickBehaviours::Fixed}}) {
        SCOPED_TRACE(row);
        Tap(SettingsRow(row));
        EXPECT_EQ(Record().JoystickBehaviour, behaviour);
        EXPECT_EQ(joystick->BehaviourType(), behaviour);
    }
}

// The music switch is a preference, not part of the save record.
TEST_F(SettingsTest, TheMusicSwitchIsKeptInThePreferenceSound) {
    EXPECT_EQ(StateText("Music").text(), "On");
    Tap(SettingsRow("Music"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("sound", 1), 0);
    EXPECT_FALSE(Music().active);
    EXPECT_EQ(StateText("Music").text(), "Off");
}

// The shake row steps through off, low and full, its knob at the left, the middle and the right, and
// the choice is the preference "screenShake".
TEST_F(SettingsTest, TheScreenShakeRowStepsThroughOffLowAndFull) {
    EXPECT_EQ(StateText("Shake").text(), "Full");
    auto& knob = Screen<Engine::RectTransform>(gameCanvas, "PauseState/SafeArea/Card/Settings/Shake/Track/Knob");
    const struct {
        const char* state;
        int stored;
        float knobX;
    } steps[] = {{"Off", 0, -Game::UI::SettingsPanel::kKnobTravel},
                 {"Low", 1, 0},
                 {"Full", 2, Game::UI::SettingsPanel::kKnobTravel}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.state);
        Tap(SettingsRow("Shake"));
        StepFor(Game::UI::SettingsPanel::kKnobSlide + 0.04f);
        EXPECT_EQ(StateText("Shake").text(), step.state);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("screenShake", -1), step.stored);
        EXPECT_FLOAT_EQ(knob.anchoredPosition.x, step.knobX);
    }
}

// Every button of the menus reports its haptic kind, then its click sound, which the audio manager
// plays from the sound pool; with haptics on, the click is felt.
TEST_F(SettingsTest, ButtonsRaiseVibroBtnOnClickAndPlayTheButtonSound) {
    auto& haptics = static_cast<Engine::RecordingHaptics&>(Engine::Haptics::Service());
    Game::Core::VibrationsManager::Instance().SetHapticEnabled(true);
    std::vector<std::string> heard;
    Game::UI::VibroBtn::OnClick.Add(
        listener(), this, [&](Engine::HapticTypes t) { heard.push_back(std::string("click ") + Engine::EnumName(t)); });
    const auto* button = Game::Audio::AudioManager::Instance()->FindSound("button");
    Game::UI::VibroBtn::OnSoundClick.Add(listener(), this, [&](const Game::Audio::SoundAudioClip* clip) {
        heard.push_back(clip == button ? "sound button" : "sound other");
    });
    Tap(SettingsRow("Fixed"));
    StepFor(0.3f);  // past the haptics cooldown
    Tap(CardButton("Continue"));
    EXPECT_EQ(heard,
              (std::vector<std::string>{"click Selection", "sound button", "click MediumImpact", "sound button"}));
    ASSERT_EQ(haptics.played.size(), 2u);
    EXPECT_EQ(haptics.played[1].preset, Engine::HapticTypes::MediumImpact);
    const auto* pool = Game::Core::PoolManager::Instance()->FindDontDestroyPool("templates/Sound");
    int playing = 0;
    for (int i = 0; pool && i < pool->Length(); ++i)
        if (auto* s = dynamic_cast<Game::Audio::Sound*>((*pool)[i].PoolObject()); s && s->IsPoolObjectUsed())
            playing += s->Clip() == button->AudioClip;
    EXPECT_GE(playing, 1);
}

// Pressed, the button shrinks to 90 % in real time, even while paused; a release near its edge, outside
// the shrunken rectangle but inside the unpressed one, still clicks.
TEST_F(SettingsTest, APressedButtonStillTakesItsFullUnpressedArea) {
    Engine::Component& row = SettingsRow("Dynamic");
    const Engine::Rect full = row.gameObject().GetComponent<Engine::RectTransform>()->screenRect();
    const Engine::Vector2 nearEdge{full.x + 2, full.center().y};
    Down(full.center());
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(row.transform().localScale().x, Game::UI::VibroBtn::AnimationScale);
    Up(nearEdge);
    Frame();
    EXPECT_EQ(Record().JoystickBehaviour, JoystickBehaviours::Dynamic);
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(row.transform().localScale().x, 1.f);
    Down(nearEdge - Engine::Vector2{4, 0});
    Frame();
    EXPECT_FALSE(row.gameObject().GetComponent<Engine::Button>()->isPressed())
        << "unpressed, the hit area is the button again";
}

}  // namespace

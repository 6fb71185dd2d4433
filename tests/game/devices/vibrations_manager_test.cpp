/*
 * Checks which haptic requests get through VibrationsManager, given its cooldown and its on/off
 * switch, and how that switch is stored. A recording backend stands in for the device and lists
 * what was played. Requests come either straight from the manager's methods or through the static
 * button event that it listens to. Each test calls Restart first, since that is where the manager
 * is created, and then steps the clock between requests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/Haptics.h"
#include "game/devices/VibrationsManager.h"
#include "game/devices/VibroBtnEvents.h"
#include "game/flow/TempDataFolder.h"
#include "game/save/SaveSystem.h"
#include "support/EngineFixture.h"

namespace {
using Engine::HapticTypes;
using Engine::RecordingHaptics;
using Game::Core::SaveSystem;
using Game::Core::VibrationsManager;
using Kind = RecordingHaptics::Kind;

class VibrationsManagerTest : public ::Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        haptics = &Engine::Haptics::Install(std::make_unique<RecordingHaptics>());
    }
    // A new run: the switch is read from the record when the instance is made.
    void Restart(bool hapticsOn) {
        // The clock, data path and recorder are set up again after the shutdown. The switch must
        // be in the record before Create, which reads it.
        Engine::Runtime::Shutdown();
        Engine::Time::SetClock(clock);
        Engine::Application::SetPersistentDataPath(folder.path().string());
        haptics = &Engine::Haptics::Install(std::make_unique<RecordingHaptics>());
        SaveSystem::Instance()->Data().HapticEnabled = hapticsOn;
        VibrationsManager::Create();
        Step(1.0f);  // past the first cooldown, which counts from the start of the run
    }
    std::vector<Kind> Played() const {
        std::vector<Kind> kinds;
        for (const auto& p : haptics->played) kinds.push_back(p.kind);
        return kinds;
    }

    ::Test::TempDataFolder folder;
    // Not owned: Install takes the recorder over, and Restart replaces it, so a pointer kept from
    // before a restart must not be used.
    RecordingHaptics* haptics = nullptr;
};

// The ways a request can enter the manager: the button event, with or without a haptic kind, or
// one of its three methods.
enum class Do { Click, ClickNone, Preset, Android, IOS };

TEST_F(VibrationsManagerTest, OnePresetPerFifthOfASecondOfRealTimeAndOnlyWhileSwitchedOn) {
    struct Action {
        float at;  // real seconds after the first
        Do what;
    };
    struct Case {
        const char* name;
        bool hapticsOn;
        float timeScale;
        std::vector<Action> actions;
        std::vector<Kind> played;
    };
    // In the held-back case the last click comes 0.22 s after the one that played but only 0.07 s
    // after the dropped one, so it plays only if dropped clicks leave the cooldown alone. In the
    // real time case game time stands still, so a cooldown counted in it would never end.
    const std::vector<Case> cases = {
        {"two clicks 0.1 s apart", true, 1, {{0, Do::Click}, {0.1f, Do::Click}}, {Kind::Preset}},
        {"two clicks 0.25 s apart", true, 1, {{0, Do::Click}, {0.25f, Do::Click}}, {Kind::Preset, Kind::Preset}},
        {"a held-back click does not restart the cooldown",
         true,
         1,
         {{0, Do::Click}, {0.15f, Do::Click}, {0.22f, Do::Click}},
         {Kind::Preset, Kind::Preset}},
        {"real time, not game time", true, 0, {{0, Do::Click}, {0.25f, Do::Click}}, {Kind::Preset, Kind::Preset}},
        {"switched off", false, 1, {{0, Do::Click}, {0.5f, Do::Preset}, {1, Do::Android}, {1.5f, Do::IOS}}, {}},
        {"a custom haptic right after a preset is dropped",
         true,
         1,
         {{0, Do::Preset}, {0.05f, Do::Android}, {0.1f, Do::IOS}},
         {Kind::Preset}},
        {"a preset right after a custom haptic is not held back",
         true,
         1,
         {{0, Do::Android}, {0.05f, Do::IOS}, {0.1f, Do::Preset}},
         {Kind::Vibration, Kind::Transient, Kind::Preset}},
        {"a click without a haptic kind plays and holds back nothing",
         true,
         1,
         {{0, Do::ClickNone}, {0.05f, Do::Click}},
         {Kind::Preset}},
    };
    for (const Case& c : cases) {
        Restart(c.hapticsOn);
        Engine::Time::SetTimeScale(c.timeScale);
        float now = 0;
        for (const Action& a : c.actions) {
            // Action times count from the first one, so each step is the difference: 0, 0.15 and
            // 0.22 become steps of 0, 0.15 and 0.07.
            Step(a.at - now);
            now = a.at;
            // Fetched inside the loop because every case creates a new manager.
            auto& m = VibrationsManager::Instance();
            switch (a.what) {
                case Do::Click: Game::UI::VibroBtnEvents::OnClick.Invoke(HapticTypes::LightImpact); break;
                case Do::ClickNone: Game::UI::VibroBtnEvents::OnClick.Invoke(HapticTypes::None); break;
                case Do::Preset: m.DoVibro(HapticTypes::HeavyImpact); break;
                case Do::Android: m.DoCustomVibroAndroid(40, 128); break;
                case Do::IOS: m.DoCustomVibroIOS(0.5f, 0.8f); break;
            }
        }
        // Compares order as well as number, so a dropped request and one played as the wrong kind
        // both show.
        EXPECT_EQ(Played(), c.played) << c.name;
    }
}

TEST_F(VibrationsManagerTest, TheSwitchIsReadAtCreationAndWrittenThroughTheProperty) {
    Restart(true);
    EXPECT_TRUE(VibrationsManager::Instance().HapticEnabled());
    SaveSystem::Instance()->Data().HapticEnabled = false;  // not through the property: not seen
    Game::UI::VibroBtnEvents::OnClick.Invoke(HapticTypes::Success);
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(haptics->played.size(), 1u);
    EXPECT_EQ(haptics->played[0].preset, HapticTypes::Success);

    VibrationsManager::Instance().SetHapticEnabled(false);
    EXPECT_FALSE(SaveSystem::Instance()->Data().HapticEnabled);
    // Well past the 0.2 s cooldown, so the silence that follows can only come from the switch.
    Step(0.5f);
    Game::UI::VibroBtnEvents::OnClick.Invoke(HapticTypes::Success);
    EXPECT_EQ(haptics->played.size(), 1u);

    VibrationsManager::Instance().SetHapticEnabled(true);
    EXPECT_TRUE(SaveSystem::Instance()->Data().HapticEnabled);
    VibrationsManager::Instance().DoCustomVibroAndroid(60, 200);
    // One preset from before the switch went off plus this vibration; the click made while it was
    // off left no entry.
    ASSERT_EQ(haptics->played.size(), 2u);
    EXPECT_EQ(haptics->played[1].milliseconds, 60);
    EXPECT_EQ(haptics->played[1].amplitude, 200);
}

}  // namespace

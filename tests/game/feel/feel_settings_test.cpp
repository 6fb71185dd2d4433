/*
 * Checks that feel choices survive a restart and that the slow motion glow follows them. The
 * fixture keeps preferences in a temporary folder and imitates a new process by dropping
 * everything held in memory, so what is read afterwards must come from the file. The glow test
 * raises the player's slow motion events by hand and watches the canvas group's alpha frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "../flow/TempDataFolder.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "game/feel/FeelSettings.h"
#include "game/feel/SlowMoVignette.h"
#include "game/player/PlayerController.h"
#include "support/EngineFixture.h"

using namespace Game::Feel;

namespace {

class FeelSettingsTest : public ::Test::EngineFixture {
protected:
    // Preferences are held in static memory, so they are unloaded before and after each test;
    // otherwise one test's choices would show up as the next one's defaults.
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::PlayerPrefs::Unload();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::PlayerPrefs::Unload();
    }
    // What a fresh process reads: the preference file, not this one's memory.
    void Restart() {
        Engine::PlayerPrefs::Unload();
        Engine::ClassState::ResetAll();
        // The path is set again after the class state is reset, so that the next read finds the
        // file in the temporary folder.
        Engine::Application::SetPersistentDataPath(folder.path().string());
    }
    ::Test::TempDataFolder folder;
};

TEST_F(FeelSettingsTest, EveryCueIsOnUntilTurnedOffAndAChoiceOutlivesTheRun) {
    const Cue cues[] = {Cue::ConeCountdown, Cue::SpottedMark, Cue::SlowMoVignette, Cue::FitLevelWidth,
                        Cue::JoystickFade};
    for (Cue cue : cues) EXPECT_TRUE(CueEnabled(cue)) << CueKey(cue);
    SetCueEnabled(Cue::SlowMoVignette, false);
    SetCueEnabled(Cue::FitLevelWidth, false);
    Restart();
    for (Cue cue : cues)
        EXPECT_EQ(CueEnabled(cue), cue != Cue::SlowMoVignette && cue != Cue::FitLevelWidth) << CueKey(cue);
    // Reading the raw file shows that the choice is stored under its own quoted key, which a round
    // trip through the setters alone would not reveal.
    std::stringstream text;
    text << std::ifstream(Engine::PlayerPrefs::FilePath()).rdbuf();
    EXPECT_NE(text.str().find("\"slowMoVignette\""), std::string::npos) << text.str();
    SetCueEnabled(Cue::SlowMoVignette, true);
    Restart();
    EXPECT_TRUE(CueEnabled(Cue::SlowMoVignette));
}

// The shake is full until chosen otherwise; a value out of range in the file is brought into range;
// each hint, once marked shown, stays shown in the next run.
TEST_F(FeelSettingsTest, TheShakeChoiceAndTheHintsShownOutliveTheRun) {
    EXPECT_EQ(ScreenShake(), ShakeStrength::Full);
    EXPECT_FLOAT_EQ(ShakeScale(), 1);
    EXPECT_EQ(NextShake(ShakeStrength::Full), ShakeStrength::Off);
    EXPECT_EQ(NextShake(ShakeStrength::Off), ShakeStrength::Low);
    SetScreenShake(ShakeStrength::Low);
    EXPECT_FALSE(HintShown(Hint::Drag));
    MarkHintShown(Hint::Drag);
    Restart();
    EXPECT_EQ(ScreenShake(), ShakeStrength::Low);
    EXPECT_FLOAT_EQ(ShakeScale(), 0.5f);
    EXPECT_TRUE(HintShown(Hint::Drag));
    EXPECT_FALSE(HintShown(Hint::Frozen));
    // This writes the number straight under the key, past SetScreenShake, to put 9 in the file. It
    // has to be saved explicitly, because Restart throws away what is only in memory.
    Engine::PlayerPrefs::SetInt(std::string(kScreenShakeKey), 9);
    Engine::PlayerPrefs::Save();
    Restart();
    EXPECT_EQ(ScreenShake(), ShakeStrength::Full);
}

TEST_F(FeelSettingsTest, TheSlowMotionGlowEasesInAndOutInRealTimeAndStaysOffWhenTurnedOff) {
    Engine::GameObject* object = nullptr;
    {
        Engine::CreationBatch batch;
        object = Engine::GameObject::Create("SlowMo");
        object->AddComponent<Engine::CanvasGroup>();
        object->AddComponent<SlowMoVignette>();
    }
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    auto* vignette = object->GetComponent<SlowMoVignette>();
    Step(0.02f);
    EXPECT_EQ(group->alpha, 0);
    Engine::Time::SetTimeScale(0.2f);  // slowed: the glow keeps real time
    PlayerController::OnSlowMoStart.Invoke();
    std::vector<float> rise;
    // Twenty steps make 0.4 s of real time but only 0.08 s of game time at scale 0.2. A glow that
    // ran on game time would still be far from full at the end.
    for (int i = 0; i < 20; ++i) {
        Step(0.02f);
        rise.push_back(group->alpha);
    }
    EXPECT_TRUE(std::is_sorted(rise.begin(), rise.end()));
    // rise[3] is the alpha after four steps, 0.08 s, and the right side is what a linear ramp
    // would have reached by then.
    EXPECT_LT(rise[3], 4 * 0.02f / vignette->fadeIn * vignette->strength)
        << "eased: slower than a straight ramp at first";
    EXPECT_FLOAT_EQ(rise.back(), vignette->strength) << "whole after fadeIn of real time";
    PlayerController::OnSlowMoStop.Invoke();
    // The glow must still be visible 0.2 s after the stop and be gone after 0.6 s more, so it
    // neither snaps off nor lingers.
    Step(0.02f, 10);
    EXPECT_GT(group->alpha, 0) << "fading out";
    EXPECT_LT(group->alpha, vignette->strength);
    Step(0.02f, 30);
    EXPECT_EQ(group->alpha, 0);

    SetCueEnabled(Cue::SlowMoVignette, false);
    PlayerController::OnSlowMoStart.Invoke();
    // These 0.6 s are longer than the whole rise above took, so a glow that was merely late would
    // show up.
    Step(0.02f, 30);
    EXPECT_EQ(group->alpha, 0);
}

}  // namespace

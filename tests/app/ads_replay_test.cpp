#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Replay.h"

namespace {

using Test::Replay;
using Test::ReplayOptions;

// The level's flow and ad events in the order raised, with a loss or a win told apart.
std::vector<std::string> Flow(const Replay& run) {
    static const char* const kFlow[] = {
        "GameManager.OnGamePlayStarted", "GameManager.OnGameOver",     "AdManager.OnAdOpen",
        "GameOverScreen.OnRevive",       "GameManager.OnRevive",       "AdManager.OnAdClosed",
        "GameOverScreen.OnDismiss",      "LevelManager.OnLevelLoading"};
    std::vector<std::string> flow;
    for (const Replay::Raise& r : run.trace) {
        if (std::find(std::begin(kFlow), std::end(kFlow), r.event) == std::end(kFlow)) continue;
        flow.push_back(r.event == "GameManager.OnGameOver" ? r.event + (r.args[0].get<bool>() ? " win" : " loss")
                                                           : r.event);
    }
    return flow;
}

// The progression lines of analytics.jsonl as "status level".
std::vector<std::string> Progression(const Replay& run) {
    std::vector<std::string> lines;
    for (const auto& line : run.analytics) {
        EXPECT_EQ(line.value("event", ""), "progression");
        EXPECT_TRUE(line.contains("time") && line.contains("realtime")) << line.dump();
        lines.push_back(line.value("status", "?") + " " + line.value("level", "?"));
    }
    return lines;
}

long Occurrences(const std::string& text, const std::string& part) {
    long n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Level 1 entered through the game scene, where the ad and analytics managers live: the creature is
// beaten down, the revive plays the rewarded house ad, its close button is pressed once the reward is
// unlocked, and the revived creature wins. A slow fill changes nothing, as the ad is loaded long before; nor does a first load that failed.
class ReviveReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(ReviveReplay, ARewardedAdWatchedToTheEndRevivesAndTheLevelIsWon) {
    const Replay run("level1-revive-win.json", {.scene = "GameScene", .args = {"--ads", GetParam()}, .log = true});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(Flow(run),
              (std::vector<std::string>{"LevelManager.OnLevelLoading", "GameManager.OnGamePlayStarted",
                                        "GameManager.OnGameOver loss", "AdManager.OnAdOpen", "GameOverScreen.OnRevive",
                                        "GameManager.OnRevive", "AdManager.OnAdClosed", "GameManager.OnGameOver win",
                                        "LevelManager.OnLevelLoading"}));
    // The ad stays up for its 5 s: the reward comes at the press of its close button, after 27.5 s.
    const long revive = run.First("GameManager.OnRevive"), open = run.First("AdManager.OnAdOpen");
    EXPECT_GE(run.trace[revive].realtime - run.trace[open].realtime, 5.f);
    EXPECT_EQ(run.Count("AdsProvider.OnAdClosed"), 2) << "at the reward and at the dismissal";
    EXPECT_EQ(run.Count("PlayerController.OnDeath"), 1);
    EXPECT_EQ(run.Count("BaseEnemy.OnDeath"), 7)
        << "Level 1's seven guards, one before the loss and six after the revive";
    EXPECT_EQ(run.state["activeScene"], "Level2");
    EXPECT_EQ(run.state["save"]["LevelNumber"], 1);
    EXPECT_EQ(Progression(run), (std::vector<std::string>{"start 0", "fail 0", "start 0", "complete 0"}));
    EXPECT_EQ(Occurrences(run.log, "MYLOG showingRv"), 1) << run.log;
    EXPECT_EQ(Occurrences(run.log, "MYLOG reward failed successfully shown"), 1) << run.log;
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

// "failfirst": the first rewarded load fails as a network hiccup would; asked again 2 s later, the
// revive is offered at the loss all the same.
INSTANTIATE_TEST_SUITE_P(FilledAds, ReviveReplay, ::testing::Values("fill", "slow", "failfirst"));

// The reward of an ad closed as the player switches away waits for the focus to come back, and is
// granted then, once: the creature revives on the return at 29 s, not behind the player's back.
TEST(ReviveReplayAway, ARewardEarnedAsTheAppLosesFocusRevivesOnTheReturn) {
    const Replay run("level1-revive-away.json", {.scene = "GameScene"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.Count("GameOverScreen.OnRevive"), 1);
    EXPECT_NEAR(run.trace[run.First("GameOverScreen.OnRevive")].realtime, 29.f, 0.01f);
    EXPECT_EQ(run.Count("GameManager.OnRevive"), 1);
    EXPECT_EQ(run.Count("AdManager.OnAdClosed"), 1);
}

// The same start without an ad to serve: the panel says no video is there, the revive press does
// nothing, and the dismiss loads Level 1 again with the saved number kept.
class NoReviveReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(NoReviveReplay, WithoutAnAdTheReviveIsUnavailableAndDismissReloadsTheLevel) {
    const ReplayOptions options{.scene = "GameScene", .args = {"--ads", GetParam()}, .log = true};
    const Replay run("level1-no-revive.json", options);
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(Flow(run), (std::vector<std::string>{"LevelManager.OnLevelLoading", "GameManager.OnGamePlayStarted",
                                                   "GameManager.OnGameOver loss", "GameOverScreen.OnDismiss",
                                                   "LevelManager.OnLevelLoading"}));
    EXPECT_EQ(run.state["activeScene"], "Level1");
    EXPECT_EQ(run.state["save"]["LevelNumber"], 0);
    EXPECT_EQ(Progression(run), (std::vector<std::string>{"start 0", "fail 0"}));
    EXPECT_EQ(run.log.find("MYLOG showingRv"), std::string::npos) << "the press never reaches the ad manager";
    EXPECT_GE(Occurrences(run.log, "MYLOG reward ad failed to load: "), 3) << "asked again after each failure:\n"
                                                                           << run.log;

    ReplayOptions before = options;
    before.frames = 1160;  // 23.2 s: the panel is up, the revive was pressed, the dismiss not yet
    const Replay panel("level1-no-revive.json", before);
    EXPECT_EQ(panel.Play("GameOverCanvas/GameOverScreen/Panel/SafeArea/Card/Hint", "Text")["text"],
              "No video available right now");
}

INSTANTIATE_TEST_SUITE_P(UnfilledAds, NoReviveReplay, ::testing::Values("nofill", "fail"));

// Level 1 won 63.3 s after the start shows the interstitial 0.3 s after the closing transition; its
// close button is pressed once its countdown has run. Level 2, won 38 s after that interstitial, shows none.
TEST(InterstitialReplay, AWonLevelAfter61SecondsShowsOneInterstitialAndTheNextWinNone) {
    const Replay run("level1-2-interstitial.json", {.scene = "GameScene", .log = true});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.Count("LevelTransitionUI.OnTransitionOutFinished"), 2);
    EXPECT_EQ(run.state["activeScene"], "Level3");
    EXPECT_EQ(Occurrences(run.log, "MYLOG showingInter"), 1) << run.log;
    EXPECT_EQ(Occurrences(run.log, "MYLOG inter shown"), 1) << run.log;
    EXPECT_EQ(Occurrences(run.log, "MYLOG inter dismissed"), 1) << "closed by its button:\n" << run.log;
    EXPECT_EQ(Progression(run), (std::vector<std::string>{"start 0", "complete 0", "start 1", "complete 1"}));
    // The press on the card is the ad's: the level behind it does not take it as its first touch.
    std::vector<float> starts;
    for (const Replay::Raise& r : run.trace)
        if (r.event == "GameManager.OnGamePlayStarted") starts.push_back(r.realtime);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(starts[1], 71.32f, 0.01f) << "Level 2 starts at the touch of 71.32 s, not at the close at 69.76 s";
    EXPECT_GT(run.analytics[2].value("realtime", 0.f), 69.76f) << "Level 2's start line is written after the ad";

    // Up from about 66.7 s, after the won level's card, to the press of its close button at 69.74 s: the level behind it stands still.
    ReplayOptions at{.scene = "GameScene"};
    at.frames = 3360;
    const Replay early("level1-2-interstitial.json", at);
    at.frames = 3480;
    const Replay late("level1-2-interstitial.json", at);
    EXPECT_EQ(early.state["time"], late.state["time"]) << "no game time passes under a full-screen ad";
    EXPECT_EQ(late.state["timeScale"], 0);
}

}  // namespace

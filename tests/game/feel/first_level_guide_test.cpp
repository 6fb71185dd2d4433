/*
 * Plays through the first level's two hints, the dragging finger and the frozen card, on the real
 * screens. Game events are raised by hand, and the guide is asked what it shows after each one.
 * The hints' seen marks go through the preferences, which the fixture clears around each test and
 * keeps in a temporary folder.
 */
#include <gtest/gtest.h>

#include "../flow/TempDataFolder.h"
#include "../screens/ScreenFixture.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/feel/FeelSettings.h"
#include "game/feel/FirstLevelGuide.h"
#include "game/flow/LevelManager.h"

using Game::Feel::FirstLevelGuide;
using Game::Feel::Hint;

namespace {

class FirstLevelGuideTest : public Test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        Engine::PlayerPrefs::Unload();
    }
    void TearDown() override {
        ScreenFixture::TearDown();
        Engine::PlayerPrefs::Unload();
    }
    // The guide is looked up on the current level canvas at every call, so MakeScreens must have
    // run first.
    FirstLevelGuide& Guide() const { return *levelCanvas->GetComponentInChildren<FirstLevelGuide>(); }
    ::Test::TempDataFolder folder;
};

// Level 1's first start shows the finger until play begins; the first freeze in play shows the card
// for its time; both are kept as seen, so the next start shows neither.
TEST_F(FirstLevelGuideTest, EachHintShowsOnceAndIsKeptAsSeen) {
    // Levels count from 0 here, so this is level 1.
    LevelManager::SetCurrentLevel(0);
    MakeScreens();
    Frame();
    FirstLevelGuide& guide = Guide();
    ASSERT_TRUE(guide.ShowsDrag());
    EXPECT_TRUE(guide.drag->gameObject().activeInHierarchy());
    const float startY = guide.finger->anchoredPosition.y;
    StepFor(guide.cycle * 0.6f);
    EXPECT_GT(guide.finger->anchoredPosition.y, startY + guide.dragTravel * 0.5f) << "the finger drags up";

    PlayerController::OnPlayerFreeze.Invoke();
    Frame();
    EXPECT_FALSE(guide.ShowsFrozen()) << "a freeze before play is none of the player's doing";
    GameManager::OnGamePlayStarted.Invoke();
    // No frame is stepped since the event, so the finger must go and its hint be marked within the
    // event itself.
    EXPECT_FALSE(guide.ShowsDrag());
    EXPECT_FALSE(guide.drag->gameObject().activeInHierarchy());
    EXPECT_TRUE(Game::Feel::HintShown(Hint::Drag));

    PlayerController::OnPlayerFreeze.Invoke();
    StepFor(guide.fade + 0.1f);
    EXPECT_TRUE(guide.ShowsFrozen());
    EXPECT_FLOAT_EQ(guide.frozen->alpha, 1);
    // The card is already past its fade-in, by 0.1 s, so another frozenTime takes it beyond its
    // end.
    StepFor(guide.frozenTime);
    EXPECT_FALSE(guide.ShowsFrozen());
    EXPECT_FLOAT_EQ(guide.frozen->alpha, 0);
    PlayerController::OnPlayerFreeze.Invoke();
    Frame();
    EXPECT_FALSE(guide.ShowsFrozen()) << "once";

    ClearLevel();
    EXPECT_TRUE(Game::Feel::HintShown(Hint::Frozen)) << "written as the level went";
    MakeScreens();
    Frame();
    // The reference taken earlier belongs to the cleared level, so from here on the guide is
    // fetched anew.
    EXPECT_FALSE(Guide().ShowsDrag());
    GameManager::OnGamePlayStarted.Invoke();
    PlayerController::OnPlayerFreeze.Invoke();
    Frame();
    EXPECT_FALSE(Guide().ShowsFrozen());
}

TEST_F(FirstLevelGuideTest, NoFingerBeyondLevelOne) {
    // This is level 4. No hint has been marked in this test, so the level number alone must keep
    // the finger away.
    LevelManager::SetCurrentLevel(3);
    MakeScreens();
    Frame();
    EXPECT_FALSE(Guide().ShowsDrag());
    EXPECT_FALSE(Guide().drag->gameObject().activeInHierarchy());
}

}  // namespace

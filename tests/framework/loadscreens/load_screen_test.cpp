/*
 * Drives the load screens through LoadScreenManager and checks their states, how much of the view
 * they cover and the order of their callbacks. The rig sets the time scale to 0, so a transition
 * that used game time would never move. Each test asks for a show or a hide, steps real frames and
 * then reads Coverage and the names that Note has collected. The last test uses a fixture that
 * loads no manager, to see what requests do without one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "framework/loadscreens/LoadScreenManager.h"
#include "framework/loadscreens/LoadScreenRig.h"

using Game::Core::LoadScreen;
using Game::Core::LoadScreenManager;
using Game::Core::LoadScreens;
using Game::Core::LoadScreenState;

namespace {

// With frames of 0.02 s these times make 25, 30 and 40 frames for the fade, the image fill and the
// cutout.
struct KindCase {
    LoadScreens kind;
    float transitionTime;  // both ways, from the shipped template
};

class LoadScreenKindTest : public Test::LoadScreenRig, public testing::WithParamInterface<KindCase> {};

// Names each run after its enum value. GoogleTest needs such names to be unique and free of spaces
// and punctuation.
std::string KindName(const testing::TestParamInfo<KindCase>& info) { return Engine::EnumName(info.param.kind); }

}  // namespace

TEST_P(LoadScreenKindTest, ShowAndHideRunTheirCallbacksInOrderOnRealTimeUnderTimeScaleZero) {
    const KindCase& c = GetParam();
    // Rounded, not cut off: the float quotient can land just below a whole number, and a plain
    // cast would then lose a frame.
    const int frames = static_cast<int>(std::lround(c.transitionTime / 0.02f));
    LoadScreen* screen = LoadScreenManager::ShowLoadScreen(c.kind, Note("first"));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Type(), c.kind);
    EXPECT_TRUE(LoadScreenManager::IsActive());
    Step(0.02f, frames / 2);
    EXPECT_EQ(screen->CurrentState(), LoadScreenState::Showing);
    EXPECT_GT(Coverage(*screen), 0.2f);
    EXPECT_LT(Coverage(*screen), 0.8f);
    // A request made during a show starts no second screen, even for another kind. Its callback
    // joins the queue behind the first one.
    EXPECT_EQ(LoadScreenManager::ShowLoadScreen(LoadScreens::FadeInOut, Note("second")), screen)
        << "waits for the showing screen";
    // Steps the other part of the transition. For the fade's 25 frames the halves are 12 and 13,
    // so an odd count loses nothing.
    Step(0.02f, frames - frames / 2);
    EXPECT_TRUE(notes.empty()) << "the fully shown frame passes before the callbacks";
    Step(0.02f, 2);
    EXPECT_EQ(notes, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(screen->CurrentState(), LoadScreenState::Active);
    EXPECT_FLOAT_EQ(Coverage(*screen), 1);
    LoadScreenManager::ShowLoadScreen(LoadScreens::CutoutCube, Note("while up"));
    EXPECT_EQ(notes.back(), "while up") << "a screen already up completes a show at once";
    EXPECT_EQ(LoadScreenManager::GetActiveScreen(), screen);

    LoadScreenManager::HideLoadScreen(Note("hidden"));
    Step(0.02f);
    EXPECT_FLOAT_EQ(Coverage(*screen), 1) << "a hide waits one frame before it changes the screen";
    Step(0.02f, frames / 2);
    EXPECT_EQ(screen->CurrentState(), LoadScreenState::Hiding);
    EXPECT_LT(Coverage(*screen), 0.8f);
    // Three spare frames leave room for the waiting frame and the end of the hide. From here on
    // the screen pointer is no longer read.
    Step(0.02f, frames - frames / 2 + 3);
    EXPECT_EQ(notes.back(), "hidden");
    EXPECT_FALSE(LoadScreenManager::IsActive());
    EXPECT_EQ(LoadScreenManager::GetActiveScreen(), nullptr);
    EXPECT_EQ(Engine::Time::time(), 0) << "no game time passed";
}

TEST_P(LoadScreenKindTest, AHideDuringTheShowHidesFromTheCoverageReached) {
    const KindCase& c = GetParam();
    const int frames = static_cast<int>(std::lround(c.transitionTime / 0.02f));
    LoadScreen* screen = LoadScreenManager::ShowLoadScreen(c.kind, Note("shown"));
    Step(0.02f, frames / 2);
    const float reached = Coverage(*screen);
    LoadScreenManager::HideLoadScreen(Note("hidden"));
    EXPECT_EQ(screen->CurrentState(), LoadScreenState::Hiding);
    EXPECT_FLOAT_EQ(Coverage(*screen), reached) << "nothing changes in the frame of the request";
    Step(0.02f);
    EXPECT_NEAR(Coverage(*screen), reached, 0.05f) << "the hide starts where the show stopped";
    // The hide takes the reached share of the full hide time.
    const int hideFrames = static_cast<int>(std::ceil(frames * reached));
    // For a cutout stopped at a coverage of 0.5, 40 frames become 20. The two extra frames let the
    // hide finish and report.
    Step(0.02f, hideFrames + 2);
    EXPECT_EQ(notes, (std::vector<std::string>{"hidden"})) << "the cut-short show never reports shown";
    EXPECT_FALSE(LoadScreenManager::IsActive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LoadScreenKindTest,
                         testing::Values(KindCase{LoadScreens::FadeInOut, 0.5f},
                                         KindCase{LoadScreens::ImageFillInOut, 0.6f},
                                         KindCase{LoadScreens::CutoutCube, 0.8f}),
                         KindName);

namespace {
class LoadScreenManagerTest : public Test::LoadScreenRig {};
}  // namespace

TEST_F(LoadScreenManagerTest, AShowDuringAHideDropsThatScreenAndShowsANewOneFromHidden) {
    LoadScreen* first = LoadScreenManager::ShowLoadScreen(LoadScreens::FadeInOut);
    const Engine::Ref<LoadScreen> firstRef(first);  // reads as empty once the screen is destroyed
    // Longer than the fade's 0.5 s, so the first screen is fully up before the hide begins.
    StepFor(0.6f);
    LoadScreenManager::HideLoadScreen(Note("first hidden"));
    Step(0.02f, 5);
    // Five frames into the hide the old screen still covers part of the view, yet the new one
    // starts at 0 and doesn't take that coverage over.
    LoadScreen* second = LoadScreenManager::ShowLoadScreen(LoadScreens::FadeInOut, Note("second shown"));
    ASSERT_NE(second, first);
    EXPECT_EQ(second->CurrentState(), LoadScreenState::Showing);
    EXPECT_FLOAT_EQ(Coverage(*second), 0);
    EXPECT_TRUE(LoadScreenManager::IsActive());
    StepFor(0.6f);
    EXPECT_EQ(notes, (std::vector<std::string>{"second shown"})) << "the dropped hide's callback never runs";
    EXPECT_FALSE(firstRef) << "the dropped screen is destroyed";
}

TEST_F(LoadScreenManagerTest, HidingThroughAnotherKindSwapsScreensAtOnceAndThatOneFadesOut) {
    LoadScreen* cutout = LoadScreenManager::ShowLoadScreen(LoadScreens::CutoutCube);
    const Engine::Ref<LoadScreen> cutoutRef(cutout);
    StepFor(0.9f);
    ASSERT_EQ(cutout->CurrentState(), LoadScreenState::Active);
    // The kind passed here differs from the screen that is up, so the call returns a new screen
    // which starts fully covering and does the hiding.
    LoadScreen* fade = LoadScreenManager::HideLoadScreen(Note("hidden"), LoadScreens::FadeInOut);
    ASSERT_NE(fade, cutout);
    EXPECT_EQ(fade->Type(), LoadScreens::FadeInOut);
    EXPECT_FLOAT_EQ(Coverage(*fade), 1) << "the view stays covered";
    Step(0.02f);
    EXPECT_FALSE(cutoutRef);
    // After the waiting frame, 12 frames are 0.24 s of a 0.5 s fade, enough to bring the coverage
    // clearly below 0.9.
    Step(0.02f, 12);
    EXPECT_LT(Coverage(*fade), 0.9f);
    StepFor(0.5f);
    EXPECT_EQ(notes, (std::vector<std::string>{"hidden"}));
    EXPECT_FALSE(LoadScreenManager::IsActive());
}

TEST_F(LoadScreenManagerTest, AFadeOfATenthOfASecondAt60FpsReportsShownOnTheSeventhOrEighthFrame) {
    // Creating the screen apart from showing it lets its transition time be set before the show
    // begins.
    LoadScreen* screen = LoadScreenManager::CreateLoadScreen(LoadScreens::FadeInOut);
    ASSERT_EQ(screen->CurrentState(), LoadScreenState::Undefined);
    screen->SetTransitionInTime(0.1f);
    LoadScreenManager::ShowLoadScreen(screen, Note("shown"));
    // 0.1 s is 6 frames at 60 fps, and the fully shown frame has to pass before the callback.
    // Float sums of 1/60 may fall just short of 0.1, which allows one frame more. The limit of 20
    // ends the loop if the callback never comes.
    int frame = 0;
    while (notes.empty() && frame < 20) Step(1.f / 60, 1), ++frame;
    EXPECT_GE(frame, 7);
    EXPECT_LE(frame, 8);
}

TEST_F(LoadScreenManagerTest, AKindWithoutATemplateFallsBackToTheFirstWithAnError) {
    // The value 7 has no enum name, so the message shows a question mark in its place.
    LoadScreen* screen = LoadScreenManager::ShowLoadScreen(static_cast<LoadScreens>(7));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Type(), LoadScreens::FadeInOut);
    EXPECT_TRUE(LogContains("There is no ? in array of loadScreensData!\nPicked up FadeInOut screen."));
}

namespace {
class LoadScreenWithoutManager : public Test::EngineFixture {};
}  // namespace

TEST_F(LoadScreenWithoutManager, RequestsRunTheirCallbacksAtOnceAndWarn) {
    int calls = 0;
    EXPECT_EQ(LoadScreenManager::ShowLoadScreen(LoadScreens::FadeInOut, [&] { ++calls; }), nullptr);
    EXPECT_EQ(LoadScreenManager::HideLoadScreen([&] { ++calls; }), nullptr);
    EXPECT_EQ(LoadScreenManager::CreateLoadScreen(LoadScreens::FadeInOut), nullptr);
    EXPECT_EQ(calls, 2);
    // Creating a screen without a manager returns null and logs nothing, so the show and the hide
    // account for both lines. The size is asserted first because the lines below index into the
    // list.
    ASSERT_EQ(logLines.size(), 2u);
    EXPECT_EQ(logLines[0].second, "LoadScreenManager doesn't exist, can't perform show. Callback was executed");
    EXPECT_EQ(logLines[1].second, "LoadScreenManager doesn't exist, can't perform hide. Callback was executed");
    EXPECT_EQ(LoadScreenManager::GetActiveScreenState(), LoadScreenState::Undefined);
}

#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "engine/core/Runtime.h"
#include "engine/platform/DesktopKeys.h"
#include "engine/platform/Input.h"
#include "framework/scenes/SceneSystem.h"
#include "framework/time/TimeManager.h"

namespace {

using Game::Core::TimeManager;
using Test::MenuFixture;

float Alpha(const Game::UI::UICanvasController& state) {
    const auto* group = state.gameObject().GetComponent<Engine::CanvasGroup>();
    return group ? group->alpha : -1.f;
}

struct Running {
    const char* name;
    bool slowMotion;
    float timeScale;
};

class PauseTimes : public MenuFixture, public ::testing::WithParamInterface<Running> {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        MakePauseCanvas();
        if (GetParam().slowMotion) TimeManager::SetScaleFactor(this, 0.2f);
        Frame();
        ASSERT_FLOAT_EQ(Engine::Time::timeScale(), GetParam().timeScale);
    }
    void TearDown() override {
        TimeManager::ClearScaleFactor(this);
        MenuFixture::TearDown();
    }
};

// A focus loss pauses: game time stops at once while the pause card fades in over 0.25 s of real
// time; Continue brings back the scale that ran before, slow motion included.
TEST_P(PauseTimes, PauseFreezesTheGameClockNotTheUIAndContinueRestoresTheScale) {
    Engine::DesktopKeys::OnPauseRequested.Invoke();
    Frame();
    const float gameTime = Engine::Time::time();
    EXPECT_EQ(Engine::Time::timeScale(), 0.f);
    ASSERT_TRUE(Canvas().IsPaused());
    const float shownAlpha = Alpha(Pause());
    EXPECT_GT(shownAlpha, 0.f);
    EXPECT_LT(shownAlpha, 1.f) << "the card fades in";
    StepFor(0.3f);
    EXPECT_FLOAT_EQ(Alpha(Pause()), 1.f);
    StepFor(1);
    EXPECT_FLOAT_EQ(Engine::Time::time(), gameTime) << "no game time passes while paused";

    Engine::DesktopKeys::OnPauseRequested.Invoke();  // another focus loss keeps the pause
    Frame();
    EXPECT_TRUE(Canvas().IsPaused());

    Tap(CardButton("Continue"));
    EXPECT_FALSE(Canvas().IsPaused());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), GetParam().timeScale);
    StepFor(0.6f);
    EXPECT_FALSE(Pause().gameObject().activeSelf());
    EXPECT_TRUE(PauseButton().gameObject().activeInHierarchy());
    EXPECT_GT(Engine::Time::time(), gameTime);
}

INSTANTIATE_TEST_SUITE_P(Running, PauseTimes,
                         ::testing::Values(Running{"Normal", false, 1}, Running{"SlowMotion", true, 0.2f}),
                         [](const auto& param) { return std::string(param.param.name); });

class PauseTest : public MenuFixture {};

// Escape as the platform delivers it: the key goes down in a frame's input, the desktop keys hear it.
class EscapeTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Engine::Runtime::AddSystem(keys);
    }
    void TearDown() override {
        Engine::Runtime::RemoveSystem(keys);
        MenuFixture::TearDown();
    }
    void Escape() {
        Engine::Input::QueueKey(Engine::Key::Escape, true);
        Frame();
        Engine::Input::QueueKey(Engine::Key::Escape, false);
        Frame();
    }
    Game::UI::UICanvasController& Main() { return Screen<Game::UI::UICanvasController>(gameCanvas, "MainState"); }

private:
    struct Keys final : Engine::FrameSystem {
        Keys() : FrameSystem(Engine::FrameSlot::Input) {}  // added after the fixture's input feed, so runs after it
        void EarlyUpdate() override { Engine::DesktopKeys::Step(); }
    } keys;
};

// Quick presses, some while a state still fades: each Escape toggles, and once everything settles
// the card and the in-play state agree with the pause, never both shown.
TEST_F(EscapeTest, EveryEscapeTogglesThePauseAndOneStateShowsAtATime) {
    MakePauseCanvas();
    struct Case {
        const char* name;
        std::vector<float> gaps;  // real seconds from one press to the next
        bool paused;
    };
    const Case cases[] = {
        {"pause", {0}, true},
        {"pause, resume as the card fades in", {0, 0.1f}, false},
        {"pause, resume, pause within 0.25 s", {0, 0.08f, 0.08f}, true},
        {"pause, resume, pause as the card fades out", {0, 0.6f, 0.1f}, true},
        {"four quick presses", {0, 0.06f, 0.06f, 0.06f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (float gap : c.gaps) {
            StepFor(gap);
            Escape();
        }
        StepFor(1);
        EXPECT_EQ(Canvas().IsPaused(), c.paused);
        EXPECT_EQ(Engine::Time::timeScale(), c.paused ? 0.f : 1.f);
        EXPECT_EQ(Shown(Pause()), c.paused) << "the pause card";
        EXPECT_EQ(Shown(Main()), !c.paused) << "the in-play state";
        if (c.paused) Escape();
        StepFor(1);
        ASSERT_FALSE(Canvas().IsPaused());
    }
}

TEST_F(PauseTest, ThePauseButtonTogglesAndTheLevelsEndTakesThePauseAway) {
    MakePauseCanvas();
    Tap(PauseButton());
    EXPECT_TRUE(Canvas().IsPaused());
    Canvas().TogglePause(0);
    EXPECT_FALSE(Canvas().IsPaused());
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);

    GameManager::Instance()->Lose();
    StepFor(0.5f);
    EXPECT_FALSE(PauseButton().gameObject().activeInHierarchy()) << "nothing to pause once the level is over";
    Engine::DesktopKeys::OnPauseRequested.Invoke();
    Frame();
    EXPECT_FALSE(Canvas().IsPaused());

    GameManager::Instance()->Revive();
    StepFor(0.5f);
    EXPECT_TRUE(PauseButton().gameObject().activeInHierarchy());
    Engine::DesktopKeys::OnPauseRequested.Invoke();
    Frame();
    EXPECT_TRUE(Canvas().IsPaused());
}

// Restart and the main menu leave through a load screen with time still frozen behind it; the frozen
// clock must not outlive the level, so it runs again once the load starts.
TEST_F(PauseTest, LeavingThePausedLevelLetsTimeRunOnceTheLoadStarts) {
    MakePauseCanvas();
    Canvas().PauseGame(true, 0);
    Frame();
    ASSERT_EQ(Engine::Time::timeScale(), 0.f);
    Game::Core::SceneSystem::OnSceneStartLoading.Invoke();
    Frame();
    EXPECT_EQ(Engine::Time::timeScale(), 1.f);
}

}  // namespace

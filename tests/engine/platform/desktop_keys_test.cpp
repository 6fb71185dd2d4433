/*
 * Drives the desktop shortcuts and the window through real platform runs and checks fullscreen
 * state, pause requests, layout size and saved preferences. Key changes go into the input queue
 * and take effect when a frame is stepped. Window choices are written out by the end of a run and
 * read back by the next start, so the persistence tests shut the platform down and start it again.
 * Tests that need a real window skip themselves when the offscreen one cannot be created.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "PlatformFixture.h"
#include "engine/platform/DesktopKeys.h"
#include "engine/platform/DrawableSize.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

using namespace Engine;

namespace {

// Counts pause requests for the length of one test and can restart the platform with a window.
class DesktopKeysTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The null owner and this together identify the listener, and Remove needs the same pair.
        DesktopKeys::OnPauseRequested.Add(nullptr, this, [this] { ++pauses; });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so it must be gone before the object is.
        // Removing it first also keeps the base teardown from counting pauses.
        DesktopKeys::OnPauseRequested.Remove(nullptr, this);
        PlatformFixture::TearDown();
    }
    // A new run of the app with the player's own window, offscreen.
    bool StartWindow(std::string& error) {
        // The old run has to end before its preferences are unloaded; the new run then reads them
        // from the file rather than from memory.
        Platform::Shutdown();
        PlayerPrefs::Unload();
        options.window = {.width = 320, .height = 240, .offscreen = true, .restoreSaved = true};
        return Platform::Start(options, error);
    }
    // Reads the file itself, so call it after the shutdown that saves it. Parsing throws if the
    // file is missing or is not JSON.
    nlohmann::json SavedPrefs() const { return nlohmann::json::parse(std::ifstream(PlayerPrefs::FilePath())); }
    int pauses = 0;
};

TEST_F(DesktopKeysTest, F11OrAltEnterTogglesFullscreenAndEscapeOrAFocusLossAsksForAPause) {
    StartPlatform();
    // One row of a continuing session: keys left down by a row are still down in the next, and
    // pauses is the running total, not the count for that row.
    struct Press {
        const char* what;
        std::vector<std::pair<Key, bool>> keys;
        bool fullscreen;
        int pauses;
    };
    // Row order matters. "left Alt and Enter" relies on the Alt pressed one row earlier, and the
    // rows with no keys run a frame with the last key still held, which must not trigger again.
    const Press presses[] = {
        {"F11", {{Key::F11, true}}, true, 0},
        {"F11 held", {}, true, 0},
        {"F11 again", {{Key::F11, false}, {Key::F11, true}}, false, 0},
        {"Enter alone", {{Key::F11, false}, {Key::Return, true}}, false, 0},
        {"Enter held, then left Alt", {{Key::LeftAlt, true}}, false, 0},
        {"left Alt and Enter", {{Key::Return, false}, {Key::Return, true}}, true, 0},
        {"right Alt and Enter",
         {{Key::LeftAlt, false}, {Key::Return, false}, {Key::RightAlt, true}, {Key::Return, true}},
         false,
         0},
        {"Escape", {{Key::RightAlt, false}, {Key::Return, false}, {Key::Escape, true}}, false, 1},
        {"Escape held", {}, false, 1},
        {"Escape again", {{Key::Escape, false}, {Key::Escape, true}}, false, 2},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        // A release and a press in one frame are both seen: key changes take effect one by one.
        for (auto [key, down] : p.keys) {
            Input::QueueKey(key, down);
            // Each release gets its own frame. The right Alt row thus runs three: one per release,
            // then one for the two presses together.
            if (!down) Step(0.02f);
        }
        Step(0.02f);
        EXPECT_EQ(Window::fullscreen(), p.fullscreen);
        EXPECT_EQ(pauses, p.pauses);
    }
    // No frame is stepped here: the pause request comes directly from the focus change, taking the
    // total from 2 to 3.
    Application::SetFocus(false);
    EXPECT_EQ(pauses, 3) << "a focus loss";
    Application::SetFocus(true);
    Platform::Shutdown();
    EXPECT_EQ(pauses, 3) << "neither a focus gain nor the shutdown asks for a pause";
}

TEST_F(DesktopKeysTest, TheWindowSizeAndFullscreenChoicePersistBetweenRuns) {
    std::string error;
    if (!StartWindow(error)) GTEST_SKIP() << "no offscreen window: " << error;
    EXPECT_EQ(Screen::width(), 320);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 400, 300);
    // The resize needs a frame to be noticed before fullscreen is switched on, so that 400 by 300
    // is what gets remembered as the windowed size.
    Step(0.02f);
    Input::QueueKey(Key::F11, true);
    Step(0.02f);
    ASSERT_TRUE(Window::fullscreen());
    Platform::Shutdown();
    // The whole object is compared, so an extra saved key would fail as well. Fullscreen is stored
    // as the number 1, not as true.
    EXPECT_EQ(SavedPrefs(), (nlohmann::json{{"window.width", 400}, {"window.height", 300}, {"window.fullscreen", 1}}))
        << "the windowed size, not the fullscreen one";

    // The window could be created once already, so a failure from here on is an error and not a
    // reason to skip.
    ASSERT_TRUE(StartWindow(error)) << error;
    EXPECT_TRUE(Window::fullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN);
    // Shutdown follows with no frame between, so leaving fullscreen must be saved without one.
    Window::SetFullscreen(false);
    Platform::Shutdown();
    ASSERT_TRUE(StartWindow(error)) << error;
    EXPECT_FALSE(Window::fullscreen());
    // The options ask for 320 by 240 again, so 400 by 300 can come just from the saved values.
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
}

// A size change the surface does not follow (a fullscreen request without a window manager; here the
// offscreen driver, whose surface keeps its size) leaves the layout at the size actually drawn.
TEST_F(DesktopKeysTest, TheLayoutFollowsTheSizeDrawnNotTheSizeAskedFor) {
    std::string error;
    if (!StartWindow(error)) GTEST_SKIP() << "no offscreen window: " << error;
    int drawnWidth = 0, drawnHeight = 0;
    ASSERT_TRUE(CurrentDrawableSize(drawnWidth, drawnHeight));
    EXPECT_EQ(drawnWidth, 320);
    // Asks for far more than the 320 by 240 surface, then for fullscreen; neither may move the
    // layout away from the drawable size.
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 1920, 1080);
    Step(0.02f);
    Input::QueueKey(Key::F11, true);
    Step(0.02f);
    ASSERT_TRUE(CurrentDrawableSize(drawnWidth, drawnHeight));
    EXPECT_EQ(Screen::width(), drawnWidth);
    EXPECT_EQ(Screen::height(), drawnHeight);
    EXPECT_EQ(Screen::width(), 320) << "the surface kept its size";
    Platform::Shutdown();
}

TEST_F(DesktopKeysTest, AKeptValueOutOfRangeGetsTheDefaultAndAWarning) {
    StartPlatform();
    // The run ends before the file is planted, so no running platform is shut down between writing
    // these values and reading them.
    Platform::Shutdown();
    // Width 10 lies below the minimum of 64, height 200 is in range, and 7 is not a valid on or
    // off value.
    std::ofstream(PlayerPrefs::FilePath()) << R"({"window.width": 10, "window.height": 200, "window.fullscreen": 7})";
    std::string error;
    if (!StartWindow(error)) GTEST_SKIP() << "no offscreen window: " << error;
    // Each value is judged on its own: the width falls back to the 320 from the options while the
    // height beside it is kept.
    EXPECT_EQ(Screen::width(), 320);
    EXPECT_EQ(Screen::height(), 200);
    EXPECT_FALSE(Window::fullscreen());
    EXPECT_TRUE(LogContains("preference 'window.width' in '" + PlayerPrefs::FilePath() +
                            "' is 10, expected 64 to 8192; using 320"));
    EXPECT_TRUE(LogContains("preference 'window.fullscreen'"));
    EXPECT_FALSE(LogContains("preference 'window.height'"));
}

}  // namespace

/*
 * Checks what game code sees of touches, mouse buttons and keys, frame by frame. Input comes from
 * three sources: scripts written to a file and named in the start options, direct calls that queue
 * changes, and real SDL events sent to an offscreen window. Each takes effect in a stepped frame,
 * so the tests alternate between feeding input and stepping. Most steps are 0.1 s, which lets
 * script times be read as frame numbers: 0.3 is the third frame.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <vector>

#include "PlatformFixture.h"
#include "engine/platform/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

using namespace Engine;

namespace {
// A copy of what touch 0 showed in one frame, kept because the live touch changes with the next.
struct Seen {
    TouchPhase phase;
    Vector2 position;
};

class InputTest : public Test::PlatformFixture {
protected:
    // Runs frames of 0.1 s and records touch 0 of each frame (phase and position).
    std::vector<Seen> RecordTouch0(int frames) {
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i) {
            Step(0.1f);
            // Frames without a touch add nothing, so an index into the result counts touched
            // frames, not frames run.
            if (Input::touchCount() > 0) seen.push_back({Input::GetTouch(0).phase, Input::GetTouch(0).position});
        }
        return seen;
    }
    // Takes the place of StartPlatform in a test: the file and the option must exist before the
    // platform starts.
    void PlayScript(const std::string& json) {
        const auto path = dataDir / "input.json";
        std::filesystem::create_directories(dataDir);
        std::ofstream(path) << json;
        options.inputScript = path.string();
        StartPlatform();
    }
};

TEST_F(InputTest, ScriptedDragBeginsMovesInterpolatedPerFrameAndEndsAtItsTarget) {
    // The drag runs from 0.1 to 0.5 and covers 120 units in 0.4 s, or 30 per frame: y is 200, 230,
    // 260, 290 and then 320 as it ends.
    PlayScript(R"([{"at":0.1,"drag":{"from":[270,200],"to":[270,320],"duration":0.4}}])");
    const auto seen = RecordTouch0(6);
    // Six frames give five entries, since the touch is already gone in the sixth.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[0].position, Vector2(270, 200));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(seen[i].phase, TouchPhase::Moved) << i;
        // The times are sums of float steps, so interpolated positions are compared with a
        // tolerance; the two end points must be exact.
        EXPECT_NEAR(seen[i].position.y, 200 + 30 * i, 1e-3) << i;
    }
    EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[4].position, Vector2(270, 320));
    Step(0.1f);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HeldTouchIsStationaryAndDeltasFollowTheFinger) {
    // With frames at 0.1 to 0.5, the third and fourth have no entry for the finger, and it must be
    // reported there as stationary and not vanish.
    PlayScript(R"([{"at":0.1,"touch":{"id":3,"phase":"began","x":10,"y":20}},
                   {"at":0.2,"touch":{"id":3,"phase":"moved","x":15,"y":28}},
                   {"at":0.5,"touch":{"id":3,"phase":"ended","x":15,"y":28}}])");
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 5; ++i) {
        Step(0.1f);
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch& t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        if (t.phase == TouchPhase::Moved) {
            // From (10, 20) to (15, 28) is a delta of (5, 8).
            EXPECT_EQ(t.deltaPosition, Vector2(5, 8));
        }
        phases.push_back(t.phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                               TouchPhase::Stationary, TouchPhase::Ended}));
}

TEST_F(InputTest, TapShorterThanAFrameIsSeenAsBeganThenEnded) {
    // Both entries are due by the first frame at 0.1. The end is held back to the second frame,
    // otherwise the game would never see the tap begin; the third frame is empty.
    PlayScript(R"([{"at":0.05,"touch":{"id":0,"phase":"began","x":1,"y":2}},
                   {"at":0.06,"touch":{"id":0,"phase":"ended","x":1,"y":2}}])");
    const auto seen = RecordTouch0(3);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
}

TEST_F(InputTest, LeftMouseButtonIsTouchZeroOtherButtonsAreNot) {
    StartPlatform();
    // The position is set before the press, and the touch must begin there.
    Input::SetMousePosition({100, 50});
    Input::QueueMouseButton(1, true);
    Step(0.1f);
    EXPECT_EQ(Input::touchCount(), 0);
    // The button state still reports the press, though it makes no touch.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));

    Input::QueueMouseButton(0, true);
    Step(0.1f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 50));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::SetMousePosition({130, 50});
    Step(0.1f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Down is true for the frame of the press alone, while GetMouseButton stays true as long as
    // the button is held.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Input::QueueMouseButton(0, false);
    Step(0.1f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Input::SetMousePosition({200, 50});  // moving with the button up touches nothing
    Step(0.1f);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(200, 50));
}

TEST_F(InputTest, ScriptedKeysAreHeldUntilReleased) {
    // Pressed in the first frame and released in the third, which leaves the second to show a key
    // that is held but not newly pressed.
    PlayScript(R"([{"at":0.1,"key":{"name":"Left","down":true}},{"at":0.3,"key":{"name":"Left","down":false}}])");
    Step(0.1f);
    EXPECT_TRUE(Input::GetKeyDown(Key::Left));
    Step(0.1f);
    EXPECT_TRUE(Input::GetKey(Key::Left));
    EXPECT_FALSE(Input::GetKeyDown(Key::Left));
    Step(0.1f);
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
}

TEST_F(InputTest, ReleaseAllCancelsHeldTouchesAndReleasesKeys) {
    PlayScript(
        R"([{"at":0.1,"touch":{"id":1,"phase":"began","x":5,"y":5}},{"at":0.1,"key":{"name":"Space","down":true}}])");
    // Two frames, so the touch and the key are already held and past their first frame when they
    // are released.
    Step(0.1f, 2);
    Input::ReleaseAll();
    // The release shows in the next frame: the touch stays visible once more as cancelled, then
    // disappears.
    Step(0.1f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    Step(0.1f);
    EXPECT_EQ(Input::touchCount(), 0);
}

// Real SDL events through an offscreen window: SDL counts from the top left, the game from the bottom left.
TEST_F(InputTest, WindowEventsArriveWithTheOriginAtTheBottomLeft) {
    options.window = {.width = 200, .height = 100, .offscreen = true};
    std::string error;
    if (!Platform::Start(options, error)) GTEST_SKIP() << "no offscreen window: " << error;
    // SDL copies a pushed event into its queue, so the same variable can be changed and pushed
    // again.
    auto push = [](SDL_Event e) { SDL_PushEvent(&e); };
    SDL_Event e{};
    // The click is 30 from the left and 10 from the top of a window 100 high, so the game's y is
    // 100 - 10 = 90.
    e.button = {SDL_MOUSEBUTTONDOWN, 0, 0, 0, SDL_BUTTON_LEFT, SDL_PRESSED, 1, 0, 30, 10};
    push(e);
    Step(0.1f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 90));

    e.button.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    push(e);
    // The first frame shows the touch ending and the second clears it, so the finger below is the
    // sole touch.
    Step(0.1f, 2);
    // Finger positions are fractions of the window: 0.25 of 200 gives x 50, and 0.25 of 100 from
    // the top gives y 100 - 25 = 75.
    e.tfinger = {SDL_FINGERDOWN, 0, 1, 77, 0.25f, 0.25f, 0, 0, 1, 0};
    push(e);
    Step(0.1f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(50, 75));  // a quarter in from the left and the top
}

}  // namespace

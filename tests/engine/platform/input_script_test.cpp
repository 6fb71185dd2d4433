/*
 * Tests input scripts from parsing to playback, and the recorder that produces them. Malformed
 * scripts must fail with a message naming the entry and field, and good ones come out as a list of
 * actions ordered by time. The recorder test closes the circle: live input is recorded over
 * stepped frames, written as JSON, parsed again and compared action by action with the times of
 * those frames. The last group checks focus and quit, where components must hear of the focus loss
 * before the quit is flagged.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/InputScript.h"

using namespace Engine;

namespace {
// A script that must be refused, with the text its error has to contain.
struct BadScript {
    std::string json;
    const char* message;  // a part of the error
};

TEST(InputScriptTest, BadScriptsNameTheEntryAndTheField) {
    // A wrong-typed value nested this deep once overflowed the stack while the message quoted it.
    const std::string deep = R"([{"at":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"quit":true}])";
    // Entries are counted from 0, and nested fields are given with dots or an index, as in
    // 'touch.phase' or 'frames[1]'. Several rows start with a valid entry so that the message has
    // to point at entry 1.
    const BadScript cases[] = {
        {deep, "entry 0, field 'at': expected a number, got [[["},
        {"{", "not valid JSON"},
        {R"({"at":1})", "expected a list of actions"},
        {R"([{"at":0,"quit":true}, 5])", "entry 1: expected an object"},
        {R"([{"touch":{"id":0,"phase":"began","x":1,"y":2}}])", "entry 0, field 'at': missing"},
        {R"([{"at":-1,"quit":true}])", "entry 0, field 'at': must not be negative"},
        {R"([{"at":"soon","quit":true}])", "entry 0, field 'at': expected a number"},
        {R"([{"at":1}])", "entry 0: no action"},
        {R"([{"at":1,"tuoch":{}}])", "entry 0, field 'tuoch': unknown action"},
        {R"([{"at":1,"quit":true,"focus":false}])", "one action per entry"},
        {R"([{"at":0,"quit":true},{"at":1,"touch":{"id":0,"phase":"press","x":1,"y":2}}])",
         "entry 1, field 'touch.phase': expected one of began, moved, stationary, ended, canceled, got \"press\""},
        {R"([{"at":1,"touch":{"id":-2,"phase":"began","x":1,"y":2}}])", "field 'touch.id'"},
        {R"([{"at":1,"touch":{"phase":"began","x":1}}])", "field 'touch.y': missing"},
        {R"([{"at":1,"drag":{"from":[1],"to":[1,2],"duration":1}}])", "field 'drag.from': expected [x, y]"},
        {R"([{"at":1,"drag":{"from":[1,2],"to":[1,2],"duration":-1}}])", "field 'drag.duration': must not be negative"},
        {R"([{"at":1,"key":{"name":"Hyper","down":true}}])", "field 'key.name': unknown key \"Hyper\""},
        {R"([{"at":1,"key":{"name":"A","down":1}}])", "field 'key.down': expected true or false"},
        {R"([{"at":1,"focus":"no"}])", "field 'focus': expected true or false"},
        {R"([{"at":0,"frames":[]}])", "entry 0, field 'frames': expected a list of time steps"},
        {R"([{"at":0,"frames":[0.02,0]}])", "field 'frames[1]': expected seconds above 0 and at most 1"},
        {R"([{"at":1,"frames":[0.02]}])", "field 'at': the frames start with the run"},
        {R"([{"at":0,"frames":[0.02]},{"at":0,"frames":[0.02]}])", "entry 1, field 'frames': only one entry"},
        {R"([{"at":0,"frames":[0.02],"quit":true}])", "a frames entry holds only"},
        {R"([{"at":0,"seed":-1}])", "field 'seed': expected a whole number from 0 to 4294967295"},
        {R"([{"at":0,"seed":4294967296}])", "field 'seed'"},
    };
    for (const auto& c : cases) {
        // A new script per row, so nothing left from an earlier row can hide a failure.
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.json, "run.json", error)) << c.json;
        EXPECT_NE(error.find("input script 'run.json': "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n -> " << error;
        // A failed parse keeps nothing, not even good entries before the bad one, such as the quit
        // that precedes the unknown touch phase.
        EXPECT_TRUE(script.actions().empty());
    }
}

TEST(InputScriptTest, EntriesPlayInTimeOrderWhateverTheirOrderInTheFile) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"([{"at":2,"quit":true},{"at":0.5,"focus":false},{"at":0.5,"focus":true}])", "s", error))
        << error;
    // The two entries at 0.5 must keep their file order, focus lost and then regained, while the
    // quit at 2 moves from first to last.
    ASSERT_EQ(script.actions().size(), 3u);
    EXPECT_EQ(script.actions()[0].kind, InputScript::Kind::Focus);
    EXPECT_FALSE(script.actions()[0].flag);
    EXPECT_TRUE(script.actions()[1].flag);
    EXPECT_EQ(script.actions()[2].kind, InputScript::Kind::Quit);
}

// What the platform's input receives in a run comes back, read from the recording, in the same frames.
class RecorderTest : public Test::PlatformFixture {};

TEST_F(RecorderTest, ARecordingReadsBackAsTheSameInputInTheSameFramesWithItsStepsAndSeed) {
    StartPlatform();
    InputRecorder recorder;
    recorder.Start(42);
    // 0.1 / 3 has no short decimal form, so it comes back equal just if the recording writes
    // doubles with full precision.
    const double steps[] = {0.02, 0.017, 0.1 / 3, 0.02};
    std::vector<float> frameTimes;
    // Runs one recorded frame: the step is noted before the frame runs, and the time reached
    // afterwards is kept as the time expected for that frame's actions.
    auto frame = [&](double step) {
        recorder.AddFrameStep(step);
        Step(static_cast<float>(step));
        frameTimes.push_back(Time::unscaledTime());
    };
    Input::SetMousePosition({5, 5});  // no button down: not a touch, not recorded
    // Queued before frame 0 is stepped, so the touch and the key belong to frame 0.
    Input::QueuePointer(0, PointerChange::Down, {10.5f, 20});
    Input::QueueKey(Key::Left, true);
    frame(steps[0]);
    Input::QueuePointer(0, PointerChange::Move, {11.25f, 21});
    Input::QueuePointer(3, PointerChange::Move, {1, 1});  // a finger that is not down
    frame(steps[1]);
    Input::ReleaseAll();  // as a window's focus loss does: the finger is cancelled, the key released
    // Like the releases just queued, this change is made between frames and must be recorded under
    // the next one, frame 2.
    Application::SetFocus(false);
    frame(steps[2]);
    Application::SetFocus(true);
    frame(steps[3]);
    // No frame follows the quit, so it carries the time of the last one, frame 3.
    recorder.AddQuit();
    recorder.Stop();
    Application::SetFocus(false);  // after the recording: not in it

    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(recorder.Json(), "recorded", error)) << error << "\n" << recorder.Json();
    // The seed given to Start must come back, as must the list of steps, which is compared
    // exactly.
    EXPECT_EQ(script.seed(), std::optional<unsigned>(42));
    EXPECT_EQ(script.frameSteps(), std::vector<double>(std::begin(steps), std::end(steps)));
    using K = InputScript::Kind;
    // frame is an index into frameTimes. phase matters for touches and flag for keys and focus;
    // for other kinds the defaults are placeholders that the loop does not compare.
    struct Expected {
        K kind;
        int frame;
        TouchPhase phase = TouchPhase::Began;
        bool flag = false;
    };
    // Eight actions in the order they must be played. The mouse move without a button and the move
    // of finger 3, which never went down, have no row, so the count check below fails if either
    // was recorded.
    const Expected expected[] = {{K::Touch, 0, TouchPhase::Began},       {K::Key, 0, TouchPhase::Began, true},
                                 {K::Touch, 1, TouchPhase::Moved},       {K::Touch, 2, TouchPhase::Canceled},
                                 {K::Key, 2, TouchPhase::Began, false},  {K::Focus, 2, TouchPhase::Began, false},
                                 {K::Focus, 3, TouchPhase::Began, true}, {K::Quit, 3}};
    // The sizes must match before the loop indexes both lists.
    ASSERT_EQ(script.actions().size(), std::size(expected)) << recorder.Json();
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& a = script.actions()[i];
        EXPECT_EQ(a.kind, expected[i].kind);
        EXPECT_EQ(a.at, frameTimes[expected[i].frame]);  // exactly: the replay compares it with the frame's time
        if (a.kind == K::Touch) {
            EXPECT_EQ(a.phase, expected[i].phase);
        }
        if (a.kind == K::Key || a.kind == K::Focus) {
            EXPECT_EQ(a.flag, expected[i].flag);
        }
    }
    // A touch keeps its position in from. 11.25 and 21 are exact in binary, so a plain comparison
    // works.
    EXPECT_EQ(script.actions()[2].from, Vector2(11.25f, 21));
    EXPECT_EQ(script.actions()[1].key, Key::Left);
}

TEST(InputScriptTest, MissingFileIsAnError) {
    InputScript script;
    std::string error;
    // The system's reason must reach the caller through LoadFile, with the path in the message.
    EXPECT_FALSE(script.LoadFile("/nonexistent/run.json", error));
    EXPECT_NE(error.find("input script: cannot read '/nonexistent/run.json': No such file or directory"),
              std::string::npos)
        << error;
}

// Records focus notices and whether a quit was already asked for when each arrived.
std::vector<std::pair<bool, bool>> g_focus;
// Stores pairs of (focused, quit already requested). They go into a global so that they can still
// be read after a shutdown.
class FocusWatcher : public Component {
    VELMORA_COMPONENT(FocusWatcher)
public:
    void OnApplicationFocus(bool focused) override { g_focus.emplace_back(focused, Runtime::QuitRequested()); }
};

// Adds a watcher before the platform starts, so notices sent during start-up would be caught too.
class QuitTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // The list outlives each test, so it must be emptied before the next.
        g_focus.clear();
        GameObject::Create("Watcher")->AddComponent<FocusWatcher>();
    }
};

TEST_F(QuitTest, ScriptedFocusChangesReachComponentsAndQuitDeliversAFocusLossFirst) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse(R"([{"at":0.1,"focus":false},{"at":0.2,"focus":true},{"at":0.3,"quit":true}])", "s", error));
    StartPlatform();
    // Play is called directly with the time, without stepping frames; each call performs the entry
    // that has come due.
    for (float now : {0.1f, 0.2f, 0.3f}) script.Play(now);
    EXPECT_TRUE(Runtime::QuitRequested());
    // The last pair comes from the quit entry. Its second value is false because the focus loss is
    // delivered first; setting the quit flag earlier would make it true.
    const std::vector<std::pair<bool, bool>> expected{{false, false}, {true, false}, {false, false}};
    EXPECT_EQ(g_focus, expected);
}

TEST_F(QuitTest, ClosingTheWindowDeliversAFocusLossBeforeQuitting) {
    options.window = {.width = 64, .height = 64, .offscreen = true};
    std::string error;
    if (!Platform::Start(options, error)) GTEST_SKIP() << "no offscreen window: " << error;
    Step(0.02f);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // The event waits in SDL's queue until the next Step handles it, as a real click on the close
    // button would.
    SDL_PushEvent(&quit);
    Step(0.02f);
    EXPECT_TRUE(Runtime::QuitRequested());
    // One notice, with the quit not yet requested: the same order as for a scripted quit.
    EXPECT_EQ(g_focus, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(QuitTest, ShuttingDownWhileFocusedDeliversOneFocusLoss) {
    StartPlatform();
    Step(0.02f);
    Platform::Shutdown();
    // The second shutdown finds the platform already stopped and must not deliver another focus
    // loss.
    Platform::Shutdown();
    EXPECT_EQ(g_focus, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

}  // namespace

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "engine/core/GameObject.h"
#include "engine/platform/InputScript.h"

using namespace Engine;

namespace {
struct BadScript {
    std::string json;
    const char* message;  // a part of the error
};

TEST(InputScriptTest, BadScriptsNameTheEntryAndTheField) {
    // A wrong-typed value nested this deep once overflowed the stack while the message quoted it.
    const std::string deep = R"([{"at":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"quit":true}])";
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
    };
    for (const auto& c : cases) {
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.json, "run.json", error)) << c.json;
        EXPECT_NE(error.find("input script 'run.json': "), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n -> " << error;
        EXPECT_TRUE(script.actions().empty());
    }
}

TEST(InputScriptTest, EntriesPlayInTimeOrderWhateverTheirOrderInTheFile) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"([{"at":2,"quit":true},{"at":0.5,"focus":false},{"at":0.5,"focus":true}])", "s", error)) << error;
    ASSERT_EQ(script.actions().size(), 3u);
    EXPECT_EQ(script.actions()[0].kind, InputScript::Kind::Focus);
    EXPECT_FALSE(script.actions()[0].flag);
    EXPECT_TRUE(script.actions()[1].flag);
    EXPECT_EQ(script.actions()[2].kind, InputScript::Kind::Quit);
}

TEST(InputScriptTest, MissingFileIsAnError) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.LoadFile("/nonexistent/run.json", error));
    EXPECT_NE(error.find("'/nonexistent/run.json': cannot be read"), std::string::npos) << error;
}

// Records focus notices and whether a quit was already asked for when each arrived.
std::vector<std::pair<bool, bool>> g_focus;
class FocusWatcher : public Component {
    VELMORA_COMPONENT(FocusWatcher)
public:
    void OnApplicationFocus(bool focused) override { g_focus.emplace_back(focused, Runtime::QuitRequested()); }
};

class QuitTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        g_focus.clear();
        GameObject::Create("Watcher")->AddComponent<FocusWatcher>();
    }
};

TEST_F(QuitTest, ScriptedFocusChangesReachComponentsAndQuitDeliversAFocusLossFirst) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(R"([{"at":0.1,"focus":false},{"at":0.2,"focus":true},{"at":0.3,"quit":true}])", "s", error));
    StartPlatform();
    for (float now : {0.1f, 0.2f, 0.3f}) script.Play(now);
    EXPECT_TRUE(Runtime::QuitRequested());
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
    SDL_PushEvent(&quit);
    Step(0.02f);
    EXPECT_TRUE(Runtime::QuitRequested());
    EXPECT_EQ(g_focus, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

TEST_F(QuitTest, ShuttingDownWhileFocusedDeliversOneFocusLoss) {
    StartPlatform();
    Step(0.02f);
    Platform::Shutdown();
    Platform::Shutdown();
    EXPECT_EQ(g_focus, (std::vector<std::pair<bool, bool>>{{false, false}}));
}

}  // namespace

/*
 * Pushes messages through the log and compares the captured lines, markup included, with the exact
 * expected text. The fixture adds nothing of its own and relies on the base fixture's logLines.
 */
#include <gtest/gtest.h>

#include "framework/helpers/CustomLog.h"
#include "support/EngineFixture.h"

using Game::CustomLog::CustomLogMessageType;
using Game::CustomLog::Log;

namespace {
class LogTest : public Test::EngineFixture {};
}  // namespace

// The type selects both the tag's colour and the engine level, while the message colour stays the
// same. System messages go out as warnings, and Debug and Game share the info level.
TEST_F(LogTest, LinesCarryTheColouredTagOfTheirTypeAtItsLevel) {
    struct Case {
        CustomLogMessageType type;
        Engine::LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {CustomLogMessageType::System, Engine::LogLevel::Warning,
         "<color=#73b2ff>[System]</color>: <color=#dedede>boot</color>"},
        {CustomLogMessageType::Debug, Engine::LogLevel::Info,
         "<color=#ffe51f>[Debug]</color>: <color=#dedede>boot</color>"},
        {CustomLogMessageType::Game, Engine::LogLevel::Info,
         "<color=#75ff78>[Game]</color>: <color=#dedede>boot</color>"},
        {CustomLogMessageType::Error, Engine::LogLevel::Error,
         "<color=#ff0f37>[Error]</color>: <color=#dedede>boot</color>"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        Log::Push("boot", c.type);
        ASSERT_EQ(logLines.size(), 1u) << c.line;
        EXPECT_EQ(logLines[0].first, c.level) << c.line;
        EXPECT_EQ(logLines[0].second, c.line);
    }
}

TEST_F(LogTest, EmptyTextLogsNothingAndTheDefaultTypeIsDebugWithItsContextNamed) {
    Log::Push("");
    EXPECT_TRUE(logLines.empty());
    // No type is passed, so the line gets the Debug tag. The context object's name follows the
    // closing colour tag, here "Log", the object that carries the log itself.
    Log::Push("hello", &Log::Instance()->gameObject());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_EQ(logLines[0].second, "<color=#ffe51f>[Debug]</color>: <color=#dedede>hello</color> (context: Log)");
}

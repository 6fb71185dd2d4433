/*
 * Filters messages by an on/off switch and a minimum level, then sends each to the installed sink
 * or, without one, to stderr. All settings live in one function-local state object, created on
 * first use, so logging also works during static initialization.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/ClassState.h"

namespace Engine {
namespace {
struct LogState {
    bool enabled = true;
    LogLevel minimum = LogLevel::Info;
    Log::Sink sink;
};
LogState& State() {
    static LogState state;
    return state;
}

// On and unfiltered again; the sink stays with whoever installed it.
const ClassState kClassState{[] {
    State().enabled = true;
    State().minimum = LogLevel::Info;
}};
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    auto& s = State();
    // Levels compare by their numeric order, so a minimum of Warning drops Info and keeps Error.
    if (!s.enabled || level < s.minimum) return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) { State().enabled = enabled; }
bool Log::Enabled() { return State().enabled; }
void Log::SetMinimumLevel(LogLevel level) { State().minimum = level; }
void Log::SetSink(Sink sink) { State().sink = std::move(sink); }

}  // namespace Engine

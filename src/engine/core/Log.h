#pragma once
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

// The engine log. Lines go to stderr unless a sink is installed (tests capture them).
// It can be switched off entirely (the shipped game does so after start-up) or filtered by level.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view m) { Write(LogLevel::Info, m); }
    static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
    static void Error(std::string_view m) { Write(LogLevel::Error, m); }
    static void Exception(std::string_view m) { Write(LogLevel::Exception, m); }

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Exception(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Exception, fmt::format(f, std::forward<A>(a)...));
    }

    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetMinimumLevel(LogLevel level);
    static void SetSink(Sink sink);  // empty sink restores stderr
    static const char* LevelName(LogLevel level);
};

}  // namespace Engine

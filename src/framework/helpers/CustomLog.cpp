/*
 * Turns a text and a message type into a coloured, tagged line and writes it to the engine log.
 * Push picks the colours and level and passes the parts to the Logger, which joins them and calls
 * back into the component's LogFormat, where the context is added and the line written.
 */
#include "framework/helpers/CustomLog.h"

#include <fmt/format.h>
#include <string>

#include "engine/core/GameObject.h"

namespace Game::CustomLog {

namespace {
// The engine log has no object to highlight, so a context is named at the end of the line.
std::string WithContext(std::string_view message, const Engine::Object* context) {
    if (!context) return std::string(message);
    return fmt::format("{} (context: {})", message, context->TraceName());
}
}  // namespace

void Logger::Log(Engine::LogLevel logType, std::string_view tag, std::string_view message,
                 const Engine::Object* context) {
    _handler.LogFormat(logType, context, fmt::format("{}: {}", tag, message));
}

// The base Awake must run first, as it decides whether this is a surplus copy; such a copy stops
// before it gets a logger or is kept across scene loads. The logger refers back to this component,
// which owns it.
void Log::Awake() {
    MonoSingleton::Awake();
    if (_awakeDestroyObj) return;
    _logger = std::make_unique<Logger>(*this);
    Engine::DontDestroyOnLoad(gameObject());
}

void Log::Push(std::string_view text, CustomLogMessageType type, const Engine::Object* context) {
    if (text.empty()) return;
    const char* tagColor = WHITE_COLOR;
    Engine::LogLevel level = Engine::LogLevel::Info;
    switch (type) {
        case CustomLogMessageType::System: tagColor = _system_color, level = Engine::LogLevel::Warning; break;
        case CustomLogMessageType::Debug: tagColor = _debug_color; break;
        case CustomLogMessageType::Game: tagColor = _game_color; break;
        case CustomLogMessageType::Error: tagColor = _error_color, level = Engine::LogLevel::Error; break;
    }
    // Compares pointers, not text: tagColor still holds WHITE_COLOR just when no case matched. So
    // Game with "hi" gives [Game] in #75ff78, a colon, and hi in #dedede.
    const char* messageColor = tagColor == WHITE_COLOR ? WHITE_COLOR : GRAY_COLOR;
    const std::string tag = fmt::format("<color={}>[{}]</color>", tagColor, Engine::EnumName(type));
    const std::string message = fmt::format("<color={}>{}</color>", messageColor, text);
    // GetLogger may create the component; if that has not woken yet, the line is dropped.
    if (Logger* logger = GetLogger()) logger->Log(level, tag, message, context);
}

void Log::LogFormat(Engine::LogLevel logType, const Engine::Object* context, std::string_view message) {
    Engine::Log::Write(logType, WithContext(message, context));
}

void Log::LogException(const std::exception& exception, const Engine::Object* context) {
    Engine::Log::Write(Engine::LogLevel::Exception, WithContext(exception.what(), context));
}

}  // namespace Game::CustomLog

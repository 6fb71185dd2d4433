#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/helpers/MonoSingleton.h"

namespace Game::CustomLog {

enum class CustomLogMessageType : std::int32_t { System = 0, Debug = 1, Game = 2, Error = 3 };
VELMORA_ENUM(CustomLogMessageType, {"System", 0}, {"Debug", 1}, {"Game", 2}, {"Error", 3})

// Where a logger's lines end up.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(Engine::LogLevel logType, const Engine::Object* context, std::string_view message) = 0;
    virtual void LogException(const std::exception& exception, const Engine::Object* context) = 0;
};

// Joins a tag and a message into one line and hands it to its handler.
class Logger {
public:
    explicit Logger(ILogHandler& handler) : _handler(handler) {}
    void Log(Engine::LogLevel logType, std::string_view tag, std::string_view message, const Engine::Object* context);

private:
    ILogHandler& _handler;
};

// The tagged, coloured log front end. The component is its own logger's handler and forwards every
// line to the engine log unchanged.
class Log final : public Core::MonoSingleton<Log>, public ILogHandler {
    VELMORA_COMPONENT(Log)
public:
    static constexpr const char* WHITE_COLOR = "#ffffff";
    static constexpr const char* GRAY_COLOR = "#dedede";

    // Null while the component has not woken yet.
    static Logger* GetLogger() {
        Log* log = Instance();
        return log ? log->_logger.get() : nullptr;
    }
    // Empty text logs nothing.
    static void Push(std::string_view text, CustomLogMessageType type, const Engine::Object* context = nullptr);
    static void Push(std::string_view text, const Engine::Object* context = nullptr) {
        Push(text, CustomLogMessageType::Debug, context);
    }

    void LogFormat(Engine::LogLevel logType, const Engine::Object* context, std::string_view message) override;
    void LogException(const std::exception& exception, const Engine::Object* context) override;

protected:
    void Awake() override;

private:
    static constexpr const char* _system_color = "#73b2ff";
    static constexpr const char* _debug_color = "#ffe51f";
    static constexpr const char* _game_color = "#75ff78";
    static constexpr const char* _error_color = "#ff0f37";

    std::unique_ptr<Logger> _logger;
};

}  // namespace Game::CustomLog

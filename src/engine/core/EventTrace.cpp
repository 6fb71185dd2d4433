/*
 * Formats one raise of an event as a JSON line and passes it to the installed sink. Begin clears a
 * shared string and writes the frame, both times and the event name, the Append overloads add the
 * argument values, and End closes the array and the object before calling the sink. Because one
 * string serves every record, a sink that keeps a line has to copy it.
 */
#include "engine/core/EventTrace.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Time.h"

namespace Engine {
namespace {
EventTrace::Sink& TraceSink() {
    static EventTrace::Sink sink;
    return sink;
}
std::string& Scratch() {
    static std::string line;
    return line;
}
}  // namespace

void EventTrace::SetSink(Sink sink) {
    // Kept in step with the sink, so callers can test a plain bool instead of the function object.
    enabled_ = static_cast<bool>(sink);
    TraceSink() = std::move(sink);
}

std::string& EventTrace::Begin(const char* name) {
    std::string& line = Scratch();
    line.clear();
    line += "{\"frame\":";
    line += std::to_string(Time::frameCount());
    line += ",\"time\":";
    Append(line, Time::time());
    line += ",\"realtime\":";
    Append(line, Time::unscaledTime());
    line += ",\"event\":";
    Append(line, std::string_view(name));
    line += ",\"args\":[";
    return line;
}

void EventTrace::End(std::string& line) {
    line += "]}";
    if (TraceSink()) TraceSink()(line);
}

void EventTrace::Append(std::string& out, bool v) { out += v ? "true" : "false"; }
void EventTrace::Append(std::string& out, long long v) { out += std::to_string(v); }
// Shortest round-trip form of the value's own precision; JSON has no NaN or infinity.
void EventTrace::Append(std::string& out, double v) { out += std::isfinite(v) ? fmt::format("{}", v) : "null"; }
void EventTrace::Append(std::string& out, float v) { out += std::isfinite(v) ? fmt::format("{}", v) : "null"; }
// The JSON library adds the quotes and escapes, so a"b is written as "a\"b".
void EventTrace::Append(std::string& out, std::string_view v) { out += nlohmann::json(std::string(v)).dump(); }
void EventTrace::Append(std::string& out, const Object* v) {
    if (!v) {
        out += "null";
        return;
    }
    Append(out, v->TraceName());
}

}  // namespace Engine

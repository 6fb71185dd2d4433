#include "engine/data/JsonText.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine::JsonText {
namespace {
using nlohmann::json;

void LineAndColumn(std::string_view text, size_t byte, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// The byte of the first bracket that opens a level deeper than kMaxDepth. Only asked once the parser
// has stopped there, so everything before it is valid JSON and brackets inside strings are skipped.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// A first pass that builds nothing: it finds every error the parser can raise, with its position
// (a number out of range carries none of its own), and stops at the first level that is too deep.
struct Check {
    int depth = 0;
    bool tooDeep = false;
    size_t errorAt = 0;
    std::string reason;

    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(json::number_integer_t) { return true; }
    bool number_unsigned(json::number_unsigned_t) { return true; }
    bool number_float(json::number_float_t, const json::string_t&) { return true; }
    bool string(json::string_t&) { return true; }
    bool binary(json::binary_t&) { return true; }
    bool key(json::string_t&) { return true; }
    bool start_object(size_t) { return Open(); }
    bool start_array(size_t) { return Open(); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool parse_error(size_t position, const std::string& token, const json::exception& e) {
        errorAt = position > 0 ? position - 1 : 0;
        if (e.id == 406) {
            reason = fmt::format("the number {} is out of range", token);
        } else {
            // The parser's own reason, without its exception prefix and position.
            reason = e.what();
            if (size_t colon = reason.find(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
        }
        return false;
    }

    bool Open() {
        tooDeep = ++depth > kMaxDepth;
        return !tooDeep;
    }
    bool Close() {
        --depth;
        return true;
    }
};
}  // namespace

bool Validate(std::string_view text, std::string& error) {
    Check check;
    if (json::sax_parse(text, &check)) return true;
    if (check.tooDeep) {
        check.errorAt = TooDeepAt(text);
        check.reason = fmt::format("nested deeper than {} levels", kMaxDepth);
    }
    size_t line, column;
    LineAndColumn(text, check.errorAt, line, column);
    error = fmt::format("invalid JSON at line {}, column {}: {}", line, column, check.reason);
    return false;
}

bool Parse(std::string_view text, json& out, std::string& error) {
    if (!Validate(text, error)) return false;
    out = json::parse(text);
    return true;
}

}  // namespace Engine::JsonText

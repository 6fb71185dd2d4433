#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine::JsonText {

// Deeper data is refused: code that walks a document (messages quoting a value, copies) recurses per
// level, and no asset comes near this.
inline constexpr int kMaxDepth = 256;

// Parses a whole JSON text. Bad syntax, a number beyond double range or nesting deeper than kMaxDepth
// is refused before any value is built: false with "invalid JSON at line 3, column 23: <reason>".
bool Parse(std::string_view text, nlohmann::json& out, std::string& error);
// The same checks without building a document, for readers that build their own kind of document.
bool Validate(std::string_view text, std::string& error);

}  // namespace Engine::JsonText

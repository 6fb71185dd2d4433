#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Engine {

// An object template, assets/<path>.json = {"object": {...one object tree...}}.
struct Template {
    std::string file;  // as messages name it
    nlohmann::json object;
};

// Parsed templates, read once per path and kept for the run (pools instantiate them often); the
// runtime's reset forgets them.
class Templates {
public:
    // Null with a message when the file is missing or not a template.
    static const Template* Get(std::string_view path, std::string& error);
};

}  // namespace Engine

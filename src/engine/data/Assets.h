#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Engine {

// The assets folder. Every path given here is relative to it and may not leave it. Set it once, before
// anything loads: settings assets, templates and layer names are kept from their first read.
class Assets {
public:
    static void SetRoot(std::string dir);
    // The same, after checking that the folder exists; false with a message when not.
    static bool SetRoot(std::string dir, std::string& error);
    // Defaults to $VELMORA_ASSETS, else the source tree's assets folder.
    static const std::string& Root();

    // How messages name a file: "assets/<relPath>".
    static std::string DisplayName(std::string_view relPath);

    // False with a message naming the file when the path is unsafe or the file cannot be read.
    static bool ReadText(std::string_view relPath, std::string& out, std::string& error);
    // Reads and parses (see JsonText::Parse); an error names the file, line and column.
    static bool ReadJson(std::string_view relPath, nlohmann::json& out, std::string& error);
};

}  // namespace Engine

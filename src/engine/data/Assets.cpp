/*
 * Locates the assets folder and reads text and JSON files from it. A read checks the relative path
 * first, then joins it to the root, and reports failure through an error string that names the
 * path. The root is one shared string, so changing it affects later reads but not what was already
 * read.
 */
#include "engine/data/Assets.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/ClassState.h"
#include "engine/data/JsonText.h"

namespace Engine {
namespace {
// A variable that is set but empty counts as unset.
std::string DefaultRoot() {
    const char* env = std::getenv("VELMORA_ASSETS");
    return env && *env ? env : VELMORA_SOURCE_ASSETS;
}

std::string& RootDir() {
    static std::string root = DefaultRoot();
    return root;
}
// A run that pointed the assets elsewhere (a test's fixture folder) does not leave them there.
const ClassState kRootReset{[] { RootDir() = DefaultRoot(); }};

// Empty when the path stays inside the root, else why not.
std::string UnsafeReason(std::string_view relPath) {
    if (relPath.empty()) return "empty path";
    const std::filesystem::path p{std::string(relPath)};
    // Joining an absolute path to the root would replace the root, so these must be refused before
    // ReadText joins them.
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return "absolute paths are not allowed";
    // Compared part by part: 'a/../b' is refused though it ends inside the root, while 'a..b'
    // passes.
    for (const auto& part : p)
        if (part == "..") return "'..' may not leave the assets folder";
    return {};
}
}  // namespace

void Assets::SetRoot(std::string dir) { RootDir() = std::move(dir); }

bool Assets::SetRoot(std::string dir, std::string& error) {
    std::error_code ec;
    // The error_code form reports a failed check as false instead of throwing; the old root then
    // stays.
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "assets folder '" + dir + "' not found";
        return false;
    }
    SetRoot(std::move(dir));
    return true;
}
const std::string& Assets::Root() { return RootDir(); }

std::string Assets::DisplayName(std::string_view relPath) { return "assets/" + std::string(relPath); }

bool Assets::ReadText(std::string_view relPath, std::string& out, std::string& error) {
    if (std::string why = UnsafeReason(relPath); !why.empty()) {
        error = "'" + std::string(relPath) + "': " + why;
        return false;
    }
    const std::filesystem::path full = std::filesystem::path(Root()) / std::string(relPath);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) {
        error = DisplayName(relPath) + ": file not found";
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (in) out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = DisplayName(relPath) + ": cannot be read";
        return false;
    }
    return true;
}

bool Assets::ReadJson(std::string_view relPath, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadText(relPath, text, error)) return false;
    if (JsonText::Parse(text, out, error)) return true;
    // ReadText's messages already name the path, so only a parse error gets the file name put in
    // front.
    error = DisplayName(relPath) + ": " + error;
    return false;
}

}  // namespace Engine

/*
 * Creates a uniquely named directory under the system temp path, points the engine's persistent
 * data path at it, and deletes it with its contents on destruction.
 */
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"

namespace Test {

// A fresh persistent data folder for one test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a mutable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-data-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        Engine::Application::SetPersistentDataPath(path_.string());
    }
    ~TempDataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace Test

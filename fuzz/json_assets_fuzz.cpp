#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Registration.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"

// Reads arbitrary bytes as a data file: a settings asset when the document names a "type", else a
// scene. Either loads or is refused with a message; nothing may crash.
namespace {
namespace fs = std::filesystem;

fs::path root;  // an assets folder of the shipped data, plus the file under test

void MakeAssetsFolder() {
    root = fs::temp_directory_path() / ("velmora_fuzz_assets_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    fs::create_directories(root / "fuzz");
    // Scenes under test may name the shipped templates, materials and settings.
    for (const char* folder : {"animators", "audio", "materials", "settings", "templates"})
        fs::create_directory_symlink(fs::path(VELMORA_SOURCE_ASSETS) / folder, root / folder);
    std::ofstream(root / "scenes" / "scenes.json") << R"({"scenes": ["Fuzz"]})";
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(root, ec);  // removes the links, not the shipped folders they point to
    });
}

void Write(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

bool IsSettingsAsset(const std::uint8_t* data, std::size_t size) {
    const auto doc = nlohmann::json::parse(data, data + size, nullptr, false);
    return doc.is_object() && doc.contains("type");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});
    MakeAssetsFolder();
    Engine::Assets::SetRoot(root.string());
    App::RegisterAllTypes();
    std::string error;
    if (!Engine::SceneLoader::Install(error)) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    if (IsSettingsAsset(data, size)) {
        // Loaded assets stay for the run, so every input gets a path of its own.
        static unsigned long count = 0;
        const std::string path = "fuzz/asset" + std::to_string(++count);
        Write(root / (path + ".json"), data, size);
        if (!Engine::AssetDatabase::LoadAny(path, error) && error.empty()) __builtin_trap();
        fs::remove(root / (path + ".json"));
        return 0;
    }
    Write(root / "scenes" / "Fuzz.json", data, size);
    if (!Engine::SceneManager::LoadSceneNow("Fuzz").empty() && Engine::SceneManager::GetActiveScene().name() == "Fuzz")
        __builtin_trap();  // a failed load must leave no half-built scene active
    Engine::Runtime::Shutdown();
    return 0;
}

#include "game/save/SaveFiles.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/Log.h"

namespace Game::Core {

std::optional<SaveData> ReadSaveFile(const ISaveSerializer& serializer, const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Engine::Log::Exception("cannot open {} for reading", path.string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        Engine::Log::Exception("cannot read {}", path.string());
        return std::nullopt;
    }
    return serializer.Deserialize(bytes, path.string());
}

bool WriteSaveFile(const ISaveSerializer& serializer, const SaveData& data, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes = serializer.Serialize(data);
    if (bytes.empty()) return false;
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        Engine::Log::Exception("cannot create the folder of {}: {}", path.string(), error.message());
        return false;
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        file.flush();
        if (!file) {
            Engine::Log::Exception("cannot write {}", temporary.string());
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        Engine::Log::Exception("cannot replace {}: {}", path.string(), error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace Game::Core

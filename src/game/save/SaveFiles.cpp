/*
 * Joins a serializer to the file system: reading loads the whole file and hands its bytes over,
 * writing serializes first and touches the disk only once there are bytes to store.
 */
#include "game/save/SaveFiles.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace Game::Core {

std::optional<SaveData> ReadSaveFile(const ISaveSerializer& serializer, const std::filesystem::path& path) {
    std::string bytes, error;
    if (!Engine::ReadFile(path.string(), bytes, error)) {
        Engine::Log::Exception(error);
        return std::nullopt;
    }
    return serializer.Deserialize({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, path.string());
}

bool WriteSaveFile(const ISaveSerializer& serializer, const SaveData& data, const std::filesystem::path& path,
                   std::string& error) {
    const std::vector<std::uint8_t> bytes = serializer.Serialize(data);
    // Empty bytes are the serializer's sign of failure. Stopping here keeps the old file from
    // being replaced by an empty one.
    if (bytes.empty()) {
        error = "cannot write '" + path.string() + "': the record could not be serialized";
        return false;
    }
    std::error_code folderError;
    // A bare file name has no parent folder to create. The error code is tested, not the result,
    // since create_directories also returns false when the folder already exists.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), folderError);
    if (folderError) {
        error = "cannot write '" + path.string() + "' (create folder): " + folderError.message();
        return false;
    }
    return Engine::WriteFileAtomic(path.string(), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, error);
}

}  // namespace Game::Core

#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "game/save/ISaveSerializer.h"

namespace Game::Core {

// Reads a record from the file; nullopt (logged as an exception) when the file cannot be read, is
// no regular file, is oversized or does not hold a record of the serializer's form.
std::optional<SaveData> ReadSaveFile(const ISaveSerializer& serializer, const std::filesystem::path& path);

// Replaces the file's whole content by way of a temporary file and a rename, so neither a crash
// nor a power loss mid-write touches the old content. Creates missing folders. False on failure,
// with the reason (file, step, OS error) in `error`; the caller reports it.
bool WriteSaveFile(const ISaveSerializer& serializer, const SaveData& data, const std::filesystem::path& path,
                   std::string& error);

}  // namespace Game::Core

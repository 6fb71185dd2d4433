#pragma once
#include <filesystem>
#include <optional>

#include "game/save/ISaveSerializer.h"

namespace Game::Core {

// Reads a record from the file; nullopt (logged as an exception) when the file cannot be read
// or does not hold a record of the serializer's form.
std::optional<SaveData> ReadSaveFile(const ISaveSerializer& serializer, const std::filesystem::path& path);

// Replaces the file's whole content by way of a temporary file and a rename, so a crash
// mid-write leaves the old content intact. Creates missing folders. false (logged) on failure.
bool WriteSaveFile(const ISaveSerializer& serializer, const SaveData& data, const std::filesystem::path& path);

}  // namespace Game::Core

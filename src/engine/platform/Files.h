#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Writes a whole file so that a crash mid-write leaves the previous version intact: a temporary file
// beside it, flushed to disk, then renamed over it. False with a message naming the file on failure.
bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error);

// False when the file is missing or unreadable (the message says which).
bool ReadFile(const std::string& path, std::string& contents, std::string& error);

}  // namespace Engine

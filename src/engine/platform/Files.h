#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// ReadFile refuses larger files: far above any save, settings or script, well below what hurts.
inline constexpr std::size_t MaxReadFileBytes = std::size_t{16} << 20;

// Writes a whole file so that neither a crash nor a power loss mid-write leaves it half written: a
// temporary file beside it (created exclusively under a unique name, never through a link), flushed
// to disk, renamed over it, then the folder entry flushed. An existing file keeps its mode; a
// read-only one is refused, not replaced. Temporary files left by interrupted writes are removed.
// False with a message naming the file, the step and the OS reason on failure.
bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error);

// Reads a whole regular file (never blocks on a pipe or device). False when the file is missing,
// not a regular file, larger than maxBytes or unreadable; the message says which.
bool ReadFile(const std::string& path, std::string& contents, std::string& error, std::size_t maxBytes = MaxReadFileBytes);

}  // namespace Engine

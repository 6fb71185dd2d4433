#pragma once
#include <cstddef>
#include <cstdint>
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

// Writes a file that must not exist yet, as WriteFileAtomic does; nothing already at the path (a
// file, a link, anything) is replaced or written through.
bool WriteNewFileAtomic(const std::string& path, std::string_view contents, std::string& error);

// Opens a file named by the user (an output on the command line) for writing. One that exists is
// opened where it is, through a link too (/dev/stdout is one), and emptied when `truncate`; a new one
// is created, but never at the end of a link that leads nowhere. A pipe without a reader is refused
// rather than waited on. -1 with the message on failure; `created` says whether the file is new.
int OpenOutputFile(const std::string& path, bool truncate, bool& created, std::string& error);

// Writes a whole output file opened as above, every write and the close checked. On failure the
// message names the file and a partly written regular file is removed.
bool WriteOutputFile(const std::string& path, std::string_view contents, std::string& error);

// Removes what a failed output left: a regular file only (never a device such as /dev/full).
void RemovePartialOutput(const std::string& path);

// Why a read failed. `System` is the system failing to hand over the bytes (no descriptors left, an
// I/O error, no permission, an interrupted call, no memory): it says nothing of the file's content
// and may pass.
enum class ReadFailure { None, Missing, NotRegularFile, TooLarge, System };

// Reads a whole regular file (never blocks on a pipe or device). False when the file is missing,
// not a regular file, larger than maxBytes or unreadable; the message says which, `failure` too.
bool ReadFile(const std::string& path, std::string& contents, std::string& error,
              std::size_t maxBytes = MaxReadFileBytes, ReadFailure* failure = nullptr);

// Reads at most the first maxBytes of a regular file of any size; `fullSize` is its whole size.
bool ReadFileHead(const std::string& path, std::string& contents, std::uintmax_t& fullSize, std::string& error,
                  std::size_t maxBytes = MaxReadFileBytes);

}  // namespace Engine

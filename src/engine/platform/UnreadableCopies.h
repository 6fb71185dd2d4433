#pragma once
#include <filesystem>

namespace Engine {

// Copies of player files that could not be read, beside them: "<file>.unreadable", then
// "<file>.unreadable.2" up to MaxUnreadableCopies. Once they are all taken the newest is replaced,
// so the oldest are never overwritten. A copy holds at most the bytes a read may hold (the rest of
// a larger file is cut, and the log says so), and nothing at a copy's name (a link included) is
// written through.
inline constexpr int MaxUnreadableCopies = 8;

std::filesystem::path UnreadableCopyPath(const std::filesystem::path& file, int number);  // number from 1
// Logs where the copy went, or why none was kept.
void KeepUnreadableCopy(const std::filesystem::path& file);

}  // namespace Engine

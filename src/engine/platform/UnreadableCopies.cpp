/*
 * Saves the contents of a file that could not be used under a numbered name beside it. It reads
 * the head of the file, picks the first free name or the last one when none is free, writes the
 * copy and logs the result.
 */
#include "engine/platform/UnreadableCopies.h"

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace Engine {

std::filesystem::path UnreadableCopyPath(const std::filesystem::path& file, int number) {
    std::filesystem::path copy = file;
    copy += ".unreadable";
    // For prefs.json, number 1 gives "prefs.json.unreadable" and number 2 gives
    // "prefs.json.unreadable.2".
    if (number > 1) copy += "." + std::to_string(number);
    return copy;
}

void KeepUnreadableCopy(const std::filesystem::path& file) {
    std::string bytes, error;
    std::uintmax_t fullSize = 0;
    if (!ReadFileHead(file.string(), bytes, fullSize, error)) {
        Log::Exception("cannot keep a copy of the unreadable file: {}", error);
        return;
    }
    int number = 1;
    // lstat does not follow links, so even a dangling link counts as a taken name.
    struct stat info {};
    while (number < MaxUnreadableCopies && ::lstat(UnreadableCopyPath(file, number).c_str(), &info) == 0) ++number;
    const std::string copy = UnreadableCopyPath(file, number).string();
    // The loop stops at the last number without testing it, so the chosen name has to be checked
    // again.
    const bool taken = ::lstat(copy.c_str(), &info) == 0;
    bool written = false;
    if (!taken)
        written = WriteNewFileAtomic(copy, bytes, error);
    else if (S_ISREG(info.st_mode))
        written = WriteFileAtomic(copy, bytes, error);  // the newest, when all are taken
    else
        error = "cannot write '" + copy + "': something other than a file is there, and is left as it is";
    if (!written) {
        Log::Exception("cannot keep a copy of the unreadable file: {}", error);
        return;
    }
    if (fullSize > bytes.size())
        Log::Warning("the unreadable file {} was kept as {}, cut to its first {} of {} bytes", file.string(), copy,
                     bytes.size(), fullSize);
    else
        Log::Warning("the unreadable file {} was kept as {}", file.string(), copy);
}

}  // namespace Engine

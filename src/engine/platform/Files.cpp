/*
 * Writes files in two ways and reads them with a size limit. The atomic writers fill a temporary
 * file beside the target, flush it, move it into place by rename or hard link, then sync the
 * folder; OpenOutputFile and WriteOutputFile write straight to the path, which may be a pipe or
 * device. Failures travel from the system calls through errno into a message, so errno has to be
 * saved before any cleanup call that could overwrite it.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace Engine {
namespace {

// A temporary name is the target's name, this marker and six letters or digits, such as
// "save.json.tmp.aB3xY9". IsTempName relies on the same shape.
constexpr std::string_view kTempMarker = ".tmp.";
constexpr std::size_t kTempSuffixLength = 6;
constexpr int kTempNameAttempts = 100;
constexpr char kTempSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// One write may take only part of the text, so it loops until nothing is left. On false errno
// holds the reason; a write of zero bytes sets EIO itself, which also keeps the loop from
// spinning.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Takes the error number as an argument because errno may have changed by the time the message is
// built.
std::string Reason(const std::string& path, const char* step, int err) {
    return "cannot write '" + path + "' (" + step + "): " + std::strerror(err);
}

// Unpredictable, so nobody can plant something at the name in advance; O_EXCL makes it unique.
std::string TempSuffix() {
    thread_local std::mt19937_64 random(
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<std::uint64_t>(::getpid()) << 32));
    std::string suffix(kTempSuffixLength, ' ');
    // The array's terminating NUL is left out of the choice, hence the minus one: 62 characters.
    for (char& c : suffix) c = kTempSuffixChars[random() % (sizeof kTempSuffixChars - 1)];
    return suffix;
}

bool IsTempName(std::string_view name, std::string_view target) {
    if (!name.starts_with(target)) return false;
    name.remove_prefix(target.size());
    // The bare ".tmp" is what earlier builds wrote.
    if (name == ".tmp") return true;
    // Length and characters are both checked, so a user's own "save.json.tmp.backup1" is not taken
    // for a leftover and deleted.
    if (!name.starts_with(kTempMarker) || name.size() != kTempMarker.size() + kTempSuffixLength) return false;
    name.remove_prefix(kTempMarker.size());
    return name.find_first_not_of(kTempSuffixChars) == std::string_view::npos;
}

// A write killed midway leaves its temporary file behind; unlinking never follows a planted link.
void RemoveLeftoverTempFiles(const std::filesystem::path& folder, const std::string& target) {
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        if (IsTempName(it->path().filename().native(), target)) ::unlink(it->path().c_str());
}

// The file goes beside the target because rename and link cannot cross file systems. Only a name
// collision is retried; another error returns -1 at once with errno set. On success the caller
// owns the descriptor and `temp` holds the name.
int CreateTempFile(const std::string& path, mode_t mode, std::string& temp) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        temp = path + std::string(kTempMarker) + TempSuffix();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The rename is durable only once the folder entry is on disk too. Some file systems cannot sync a
// folder (EINVAL); there is nothing more to do on those.
int SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // Returns an error number rather than -1, with 0 for success, and picks it up before the close
    // can change errno.
    const int result = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

// The checks before a write, and the temporary file written, flushed and closed; false with the
// message, leaving no temporary file.
bool WriteTemp(const std::string& path, std::string_view contents, std::string& temp, std::string& error) {
    const std::filesystem::path target(path);
    // A bare name such as "save.json" has no parent path, so the current folder stands in.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    // ENOENT just means a new file; any other failure leaves the target's state unknown, so
    // nothing is written.
    if (!exists && errno != ENOENT) {
        error = Reason(path, "inspect", errno);
        return false;
    }
    // A rename needs write permission on the folder, not on the file, so a 0444 file would be
    // replaced without this check. The mode bits are tested apart from access(), which grants root
    // writing regardless of them.
    if (exists && (existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(existing.st_mode & 07777));
        error = "cannot write '" + path + "': the file is read-only (mode " + mode + "), so it is left as it is";
        return false;
    }
    if (exists && ::access(path.c_str(), W_OK) != 0) {
        error = Reason(path, "access", errno);
        return false;
    }

    // Has to come before CreateTempFile, whose new file has a name this would delete.
    RemoveLeftoverTempFiles(folder, target.filename().native());
    const int fd = CreateTempFile(path, exists ? existing.st_mode & 07777 : 0644, temp);
    if (fd < 0) {
        error = Reason(path, "create", errno);
        return false;
    }
    auto fail = [&](const char* step, int err) {
        error = Reason(path, step, err);
        ::unlink(temp.c_str());
        return false;
    };
    // The umask trims the mode given to open: 0664 under umask 022 becomes 0644. Setting it again
    // gives the replacement the old file's permissions.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("keep mode", err);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an empty or partial file.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("write", err);
    }
    // Close can still report a delayed write error. The descriptor is not closed again after a
    // failure.
    if (::close(fd) != 0) return fail("close", errno);
    return true;
}

bool SyncFolderOf(const std::string& path, std::string& error) {
    const std::filesystem::path target(path);
    if (const int err = SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."))) {
        error = Reason(path, "sync folder", err);
        return false;
    }
    return true;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error) {
    std::string temp;
    if (!WriteTemp(path, contents, temp, error)) return false;
    // The rename swaps the file in one step, so a reader opening the path gets the old contents or
    // the new, not a mixture.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason(path, "rename", errno);
        ::unlink(temp.c_str());
        return false;
    }
    // False from here means the new contents are already at the path but may not survive a crash.
    return SyncFolderOf(path, error);
}

bool WriteNewFileAtomic(const std::string& path, std::string_view contents, std::string& error) {
    struct stat existing {};
    // An early answer that spares writing a temporary file; the link below still decides if
    // something appears at the path in between.
    if (::lstat(path.c_str(), &existing) == 0) {
        error = Reason(path, "create", EEXIST);
        return false;
    }
    std::string temp;
    if (!WriteTemp(path, contents, temp, error)) return false;
    // A hard link fails on anything at the path, a dangling link included, where a rename would replace it.
    const int linked = ::link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
    ::unlink(temp.c_str());
    // The temporary name is gone by now either way; after a successful link the data lives on
    // under the path alone.
    if (linked) {
        error = Reason(path, "create", linked);
        return false;
    }
    return SyncFolderOf(path, error);
}

// Tries what already exists first, so pipes, devices and links to real files are written in place,
// and creates a file only when nothing is there. `created` is true only if this call made the
// file. The caller closes the returned descriptor; -1 comes with `error` set.
int OpenOutputFile(const std::string& path, bool truncate, bool& created, std::string& error) {
    created = false;
    const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), flags | (truncate ? O_TRUNC : 0));
    if (fd < 0 && errno == ENOENT) {
        // Open reports ENOENT both for a missing file and for a link whose target is missing;
        // lstat looks at the link itself and tells them apart.
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            error = "cannot write '" + path +
                    "': it is a link to something that does not exist, and nothing is created through it";
            return -1;
        }
        fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
        created = fd >= 0;
    }
    if (fd < 0) {
        error = "cannot write '" + path +
                "': " + (errno == ENXIO ? std::string("it is a pipe nobody reads") : std::strerror(errno));
        return -1;
    }
    // Writes block as usual from here on; only the open must not wait for a reader.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Limited to regular files, so a failed write to a pipe, a device or a link does not delete that
// entry.
void RemovePartialOutput(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(path.c_str());
}

// Works in place without a temporary file: the old contents are gone once the open truncates them,
// and a failed write removes the regular file rather than leave it half written.
bool WriteOutputFile(const std::string& path, std::string_view contents, std::string& error) {
    bool created = false;
    const int fd = OpenOutputFile(path, true, created, error);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, contents);
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    if (written && closed) return true;
    error = Reason(path, written ? "close" : "write", written ? errno : writeError);
    RemovePartialOutput(path);
    return false;
}

namespace {
// ENOTDIR, where a parent in the path is really a file, also counts as missing.
ReadFailure FailureOf(int err) { return err == ENOENT || err == ENOTDIR ? ReadFailure::Missing : ReadFailure::System; }

// Opens a regular file for reading without blocking on a pipe; -1 with the reason otherwise.
int OpenRegular(const std::string& path, struct stat& info, std::string& error, ReadFailure& failure) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure = FailureOf(errno);
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return -1;
    }
    // The type is checked on the open descriptor, so the answer holds for the very file that will
    // be read, even if the path changes meanwhile.
    if (::fstat(fd, &info) != 0) {
        failure = ReadFailure::System;
        error = "cannot read '" + path + "': " + std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        failure = ReadFailure::NotRegularFile;
        error =
            "cannot read '" + path + "': " + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
    } else {
        return fd;
    }
    ::close(fd);
    return -1;
}

// Appends up to `limit` bytes to `contents`; false (errno set) on a read error.
bool ReadUpTo(int fd, std::string& contents, std::size_t limit, bool& more) {
    char buffer[65536];
    more = false;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        // `limit` bounds the whole string, so `contents` must not be longer than it on entry or
        // this subtraction wraps. With a limit of 100000, a first read of 65536 leaves room for
        // 34464; a file ending exactly there finishes with `more` false, and one byte beyond sets
        // it.
        const std::size_t room = limit - contents.size();
        contents.append(buffer, std::min(room, static_cast<std::size_t>(n)));
        if (static_cast<std::size_t>(n) > room) {
            more = true;
            return true;
        }
    }
}
}  // namespace

// `contents` is complete only when this returns true: it is left untouched if the open fails, and
// may be empty or cut short after a later failure. `failure` may be null.
bool ReadFile(const std::string& path, std::string& contents, std::string& error, std::size_t maxBytes,
              ReadFailure* failure) {
    ReadFailure why = ReadFailure::None;
    struct stat info {};
    const int fd = OpenRegular(path, info, error, why);
    const std::string tooLarge = "it is larger than the " + std::to_string(maxBytes) + " bytes a file may hold here";
    bool more = false;
    if (fd >= 0) {
        contents.clear();
        // Refusing by the reported size first avoids reserving memory for a file that is too
        // large.
        if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
            why = ReadFailure::TooLarge;
        } else {
            contents.reserve(static_cast<std::size_t>(info.st_size));
            // The file may have grown since the fstat.
            if (!ReadUpTo(fd, contents, maxBytes, more))
                why = ReadFailure::System;
            else if (more)
                why = ReadFailure::TooLarge;
        }
        if (why == ReadFailure::TooLarge)
            error = "cannot read '" + path + "': " + tooLarge;
        else if (why == ReadFailure::System)
            error = "cannot read '" + path + "': " + std::strerror(errno);
        ::close(fd);
    }
    if (failure) *failure = why;
    return why == ReadFailure::None;
}

// A file longer than `maxBytes` is no error here, unlike in ReadFile; the head is returned. If the
// open fails, `contents` and `fullSize` keep their old values.
bool ReadFileHead(const std::string& path, std::string& contents, std::uintmax_t& fullSize, std::string& error,
                  std::size_t maxBytes) {
    ReadFailure why = ReadFailure::None;
    struct stat info {};
    const int fd = OpenRegular(path, info, error, why);
    if (fd < 0) return false;
    contents.clear();
    bool more = false;
    const bool read = ReadUpTo(fd, contents, maxBytes, more);
    if (!read) error = "cannot read '" + path + "': " + std::strerror(errno);
    // The reported size can lag behind what was read. With a reported 0, a limit of 4096 and more
    // data waiting, this gives 4097, so `fullSize` still exceeds the head's length and shows it
    // was cut.
    fullSize = std::max<std::uintmax_t>(static_cast<std::uintmax_t>(info.st_size), contents.size() + (more ? 1 : 0));
    ::close(fd);
    return read;
}

}  // namespace Engine

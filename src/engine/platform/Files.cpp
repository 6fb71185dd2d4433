/*
 * Replaces and reads whole files through POSIX calls, reporting failures as a message with the OS
 * reason. A write checks the existing target, clears leftovers of interrupted writes, fills a
 * fresh temporary file in the same folder, flushes it, renames it over the target and flushes the
 * folder; that order is what keeps either the old or the new contents intact. A read opens first,
 * then checks type and size on the open descriptor, and copies in blocks up to a limit.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace Engine {
namespace {

constexpr std::string_view kTempMarker = ".tmp.";
// CreateTempFile and IsTempName both rely on this length and on the characters below; if they
// disagree, leftovers are no longer recognised.
constexpr std::size_t kTempSuffixLength = 6;
constexpr int kTempNameAttempts = 100;
constexpr char kTempSuffixChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Loops because write may take only part of the data. On failure errno holds the reason for the
// caller.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // A write of zero bytes sets no errno, so one is supplied; otherwise the message would
            // show a stale reason.
            errno = EIO;
            return false;
        }
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string Reason(const std::string& path, const char* step, int err) {
    return "cannot write '" + path + "' (" + step + "): " + std::strerror(err);
}

// Unpredictable, so nobody can plant something at the name in advance; O_EXCL makes it unique.
std::string TempSuffix() {
    thread_local std::mt19937_64 random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                                        (static_cast<std::uint64_t>(::getpid()) << 32));
    std::string suffix(kTempSuffixLength, ' ');
    // The -1 leaves out the array's terminating null, so the index runs from 0 to 61.
    for (char& c : suffix) c = kTempSuffixChars[random() % (sizeof kTempSuffixChars - 1)];
    return suffix;
}

// For the target "save.json", "save.json.tmp.aB3xY9" matches, while "save.json.tmp.old" does not
// because its suffix is not six characters long.
bool IsTempName(std::string_view name, std::string_view target) {
    if (!name.starts_with(target)) return false;
    name.remove_prefix(target.size());
    // The bare ".tmp" is what earlier builds wrote.
    if (name == ".tmp") return true;
    if (!name.starts_with(kTempMarker) || name.size() != kTempMarker.size() + kTempSuffixLength) return false;
    name.remove_prefix(kTempMarker.size());
    return name.find_first_not_of(kTempSuffixChars) == std::string_view::npos;
}

// A write killed midway leaves its temporary file behind; unlinking never follows a planted link.
void RemoveLeftoverTempFiles(const std::filesystem::path& folder, const std::string& target) {
    // The error code form does not throw: a folder that cannot be listed just ends the cleanup,
    // and the write goes on.
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error))
        if (IsTempName(it->path().filename().native(), target)) ::unlink(it->path().c_str());
}

int CreateTempFile(const std::string& path, mode_t mode, std::string& temp) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        temp = path + std::string(kTempMarker) + TempSuffix();
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a name that is already taken is worth another try; other errors return at once with
        // errno set.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// The rename is durable only once the folder entry is on disk too. Some file systems cannot sync a
// folder (EINVAL); there is nothing more to do on those.
int SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The result is taken before close, which may change errno.
    const int result = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return result;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    // A missing target is fine, as it will be created; any other stat error stops the write.
    if (!exists && errno != ENOENT) {
        error = Reason(path, "inspect", errno);
        return false;
    }
    // Rename needs write permission on the folder, not on the file, so without this check a 0444
    // file would be replaced. It is separate from the access check below, which passes for root
    // whatever the mode.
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

    RemoveLeftoverTempFiles(folder, target.filename().native());
    std::string temp;
    const int fd = CreateTempFile(path, exists ? existing.st_mode & 07777 : 0644, temp);
    if (fd < 0) {
        error = Reason(path, "create", errno);
        return false;
    }
    // From here on a failure must remove the temporary file. The error number is passed in because
    // close and unlink may overwrite errno.
    auto fail = [&](const char* step, int err) {
        error = Reason(path, step, err);
        ::unlink(temp.c_str());
        return false;
    };
    // The umask trims the mode given to open: 0666 under umask 022 creates 0644. Setting it again
    // on the descriptor restores the full mode.
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("keep mode", err);
    }
    // The data must be on disk before the rename, or a power loss could leave the target's name on
    // an empty or partial file.
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("write", err);
    }
    if (::close(fd) != 0) return fail("close", errno);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);
    // The rename has already happened, so there is no temporary file to remove: false here means
    // the new contents are in place but may not survive a power loss.
    if (const int err = SyncFolder(folder)) {
        error = Reason(path, "sync folder", err);
        return false;
    }
    return true;
}

bool ReadFile(const std::string& path, std::string& contents, std::string& error, std::size_t maxBytes) {
    // Non-blocking, so a pipe planted at the path cannot hang the open; only regular files are read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    auto fail = [&](const std::string& reason) {
        error = "cannot read '" + path + "': " + reason;
        ::close(fd);
        return false;
    };
    struct stat info {};
    // Asking the descriptor, not the path, ensures that the checks describe the very file that is
    // read.
    if (::fstat(fd, &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail(S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
    const std::string tooLarge = "it is larger than the " + std::to_string(maxBytes) + " bytes a file may hold here";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return fail(tooLarge);

    // Failures up to here leave the caller's `contents` alone; a later one can leave part of the
    // file in it.
    contents.clear();
    contents.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(std::strerror(errno));
        if (n == 0) break;
        // The file may have grown since the fstat.
        if (contents.size() + static_cast<std::size_t>(n) > maxBytes) return fail(tooLarge);
        contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace Engine

/*
 * Writes lines through a stdio stream and remembers the first failure, after which further lines
 * are dropped and Close reports it. The destructor closes too but discards the message, so callers
 * that care must call Close themselves.
 */
#include "app/OutputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/platform/Files.h"

namespace App {

OutputFile::~OutputFile() {
    std::string ignored;
    Close(ignored);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    path_ = path;
    failure_ = 0;
    if (path == "-") {
        file_ = stdout;
        owned_ = false;
        return true;
    }
    bool created = false;
    const int fd = Engine::OpenOutputFile(path, true, created, error);
    if (fd < 0) return false;
    file_ = ::fdopen(fd, "w");
    if (!file_) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    owned_ = true;
    return true;
}

void OutputFile::WriteLine(std::string_view line) {
    if (!file_ || failure_) return;
    // Cleared so an earlier call's errno is not taken for this failure; EIO stands in when none is
    // set.
    errno = 0;
    if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF)
        failure_ = errno ? errno : EIO;
}

bool OutputFile::Close(std::string& error) {
    if (!file_) return true;
    if (std::fflush(file_) != 0 && !failure_) failure_ = errno ? errno : EIO;
    if (owned_ && std::fclose(file_) != 0 && !failure_) failure_ = errno ? errno : EIO;
    // Makes a second Close, such as the destructor's, do nothing and return true.
    file_ = nullptr;
    if (!failure_) return true;
    error = "cannot write '" + path_ + "': " + std::strerror(failure_);
    if (owned_) Engine::RemovePartialOutput(path_);
    return false;
}

}  // namespace App

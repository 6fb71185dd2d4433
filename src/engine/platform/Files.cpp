#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}
}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view contents, std::string& error) {
    const std::string temp = path + ".tmp";
    auto fail = [&](const char* step, int err) {
        error = "cannot write '" + path + "' (" + step + "): " + std::strerror(err);
        ::unlink(temp.c_str());
        return false;
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("create", errno);
    if (!WriteAll(fd, contents) || ::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("write", err);
    }
    if (::close(fd) != 0) return fail("close", errno);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("rename", errno);
    return true;
}

bool ReadFile(const std::string& path, std::string& contents, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    contents = text.str();
    return true;
}

}  // namespace Engine

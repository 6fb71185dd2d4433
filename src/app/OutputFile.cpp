/*
 * Sends lines to a named file or to standard output, and remembers which, so that only a stream
 * opened here gets closed.
 */
#include "app/OutputFile.h"

#include <cerrno>
#include <cstring>

namespace App {

OutputFile::~OutputFile() {
    // Standard output is just flushed, since the rest of the process may still write to it.
    if (owned_ && file_) std::fclose(file_);
    else if (file_) std::fflush(file_);
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    if (path == "-") {
        file_ = stdout;
        owned_ = false;
        return true;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    owned_ = true;
    return true;
}

void OutputFile::WriteLine(std::string_view line) {
    // Without a successful Open, lines are dropped.
    if (!file_) return;
    std::fwrite(line.data(), 1, line.size(), file_);
    std::fputc('\n', file_);
}

}  // namespace App

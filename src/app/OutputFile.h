#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace App {

// A text output named on the command line: "-" is standard output. Every write is checked; Close
// says whether all of it reached the file, and removes a partly written one.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Open(const std::string& path, std::string& error);
    void WriteLine(std::string_view line);
    bool IsOpen() const { return file_ != nullptr; }
    // Flushes and closes; false with the message naming the file when a write or the close failed.
    bool Close(std::string& error);

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
    std::string path_;
    int failure_ = 0;  // errno of the first failed write
};

}  // namespace App

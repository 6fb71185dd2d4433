#pragma once
#include <cstdio>
#include <string>

namespace App {

// A text output named on the command line: "-" is standard output.
class OutputFile {
public:
    OutputFile() = default;
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Open(const std::string& path, std::string& error);
    void WriteLine(std::string_view line);
    bool IsOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    bool owned_ = false;
};

}  // namespace App

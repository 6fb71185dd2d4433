#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace Tools {

// One run of a program, its output to a log file, with extra environment variables.
struct Command {
    std::vector<std::string> args;  // args[0] is the program
    std::vector<std::string> env;   // NAME=VALUE, added to this process's environment
    std::string log;                // standard output and error
};

struct Exit {
    bool killed = false;    // ended by our SIGKILL
    bool timedOut = false;  // still running at the time limit (then killed)
    int signal = 0;         // another signal ended it
    int status = -1;        // exit status when it exited
    std::chrono::milliseconds took{};
};

// Runs the command; SIGKILLs it `killAfter` from its start when given, or at `limit`.
Exit RunChild(const Command& command, std::optional<std::chrono::microseconds> killAfter,
              std::chrono::milliseconds limit);

}  // namespace Tools

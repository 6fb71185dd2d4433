#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRunner.h"

namespace Test {

// Runs the app on a command line (without the program name) and returns its exit status.
inline int RunApp(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"velmora"};
    for (auto& a : args) argv.push_back(a.c_str());
    App::AppOptions options;
    std::string message;
    int exitCode = 0;
    if (!App::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, message, exitCode)) {
        ADD_FAILURE() << message;
        return exitCode;
    }
    return App::Run(options);
}

}  // namespace Test

/*
 * Parses the command line and, if that succeeds, hands over to the runner, whose result becomes
 * the exit status.
 */
#include <cstdio>
#include <string>

#include "app/AppOptions.h"
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    App::AppOptions options;
    std::string message;
    int exitCode = 0;
    if (!App::ParseOptions(argc, argv, options, message, exitCode)) {
        // A stop with exit code 0 is no failure, so its message goes to standard output.
        std::fputs(message.c_str(), exitCode == 0 ? stdout : stderr);
        return exitCode;
    }
    return App::Run(options);
}

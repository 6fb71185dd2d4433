/*
 * Runs the app unless parsing the command line yields an exit code.
 */
#include "app/AppOptions.h"
#include "app/AppRunner.h"

int main(int argc, char** argv) {
    App::AppOptions options;
    if (const auto exitCode = App::ParseCommandLine(argc, argv, options)) return *exitCode;
    return App::Run(options);
}

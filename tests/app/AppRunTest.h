#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "RunApp.h"

namespace Test {

// Runs the app's command line in-process, with a throwaway folder for the save and the outputs.
class AppRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');  // a parameterised test's name ends in "/" and its value
        dir = std::filesystem::temp_directory_path() / ("velmora_app_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::vector<const char*> Argv(const std::vector<std::string>& args) { return ::Test::Argv(args); }
    // The exit status the command line gives, as main() would return it.
    static int RunWith(const std::vector<std::string>& args) { return RunApp(args); }
    // The same in a child process: class-wide state starts fresh, as in separate runs of the game.
    static int RunInChild(const std::vector<std::string>& args) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const int exitCode = RunApp(args);
            std::fflush(nullptr);
            ::_exit(exitCode);
        }
        int status = 0;
        if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<std::string> ReadLines(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    static std::string ExampleScript(const char* name) {
        return std::string(VELMORA_SOURCE_ASSETS) + "/../examples/" + name;
    }

    std::filesystem::path dir;
};

}  // namespace Test

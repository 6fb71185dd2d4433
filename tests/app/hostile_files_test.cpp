#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "AppRunTest.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

using HostileFilesTest = Test::AppRunTest;

// What may be named as a file on the command line: a pipe would block the start for good, a link to
// a device would never end, a folder cannot be parsed. Each is refused with its name and the reason.
TEST_F(HostileFilesTest, InputScriptsAndLevelFilesAreReadOnlyFromRegularFiles) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        const char* reason;
        bool inputOptionTakesIt;  // the command line refuses a folder for --input before the run
    };
    const Case cases[] = {
        {"fifo.json", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is not a regular file",
         true},
        {"zero.json", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "it is not a regular file", true},
        {"x.json", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder", false},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / c.name;
        c.plant(file);
        const std::string says = "cannot read '" + file.string() + "': " + c.reason;
        if (c.inputOptionTakesIt) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(RunWith({"--headless", "--frames", "1", "--data-dir", dir.string(), "--input", file.string()}), 1)
                << c.name;
            const std::string err = testing::internal::GetCapturedStderr();
            EXPECT_NE(err.find(says), std::string::npos) << err;
        }

        testing::internal::CaptureStdout();
        EXPECT_EQ(RunWith({"--check-level", file.string()}), 1) << c.name;
        const std::string report = testing::internal::GetCapturedStdout();
        EXPECT_NE(report.find(says), std::string::npos) << report;
    }
}

// Another local user may plant a folder at the name a check would pick, holding a broken save and
// links: the check must make its own.
TEST_F(HostileFilesTest, TheLevelCheckWorksInAFreshPrivateFolderAndRemovesIt) {
    const fs::path tmp = dir / "tmp";
    const fs::path planted = tmp / ("velmora-check-" + std::to_string(::getpid()));
    fs::create_directories(planted);
    std::ofstream(dir / "victim") << "precious";
    std::ofstream(planted / "gameData.tbx") << "garbage";
    fs::create_symlink(dir / "victim", planted / "gameData.tbx.unreadable");
    fs::create_symlink(dir / "victim", planted / "prefs.json");
    const ::Test::ScopedEnv tmpdir("TMPDIR", tmp.string());
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunWith({"--check-level", "Level1"}), 0);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("Level1: ok"), std::string::npos) << report;
    EXPECT_EQ(ReadFile(dir / "victim"), "precious");
    EXPECT_EQ(ReadFile(planted / "gameData.tbx"), "garbage") << "the planted folder is not used";
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(tmp)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{planted.filename().string()}) << "the check's own folder is gone";
}

// A link loop stands for a folder the player cannot enter (no permission holds for root).
TEST_F(HostileFilesTest, ADataFolderThatCannotBeEnteredIsSaidAndTheRunEndsWithoutAnAbort) {
    fs::create_symlink(dir / "loop", dir / "loop");
    testing::internal::CaptureStderr();
    const int status =
        RunInChild({"--headless", "--fixed-dt", "0.02", "--frames", "30", "--data-dir", (dir / "loop").string()});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << err;
    EXPECT_NE(
        err.find("cannot create the data folder '" + (dir / "loop").string() + "': Too many levels of symbolic links"),
        std::string::npos)
        << err;
    EXPECT_NE(err.find("the progress could not be saved"), std::string::npos) << err;
}

}  // namespace

/*
 * Checks that a run whose output file cannot be written ends with exit code 1 and an error on
 * stderr naming the path. The first test provokes the failure with a full device and then with a
 * file size limit, the second with a symlink whose target does not exist. Both capture stderr
 * around each run and look for the expected message in it.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "AppRunTest.h"

namespace fs = std::filesystem;

namespace {
using OutputFilesTest = Test::AppRunTest;
}  // namespace

namespace {

// An output that cannot be written whole is an error naming it, never a success; a partly written
// file is removed. /dev/full fails every write as a full disk does; the file size limit fails the
// writes past it on a real file.
TEST_F(OutputFilesTest, OutputsThatDoNotReachTheDiskWholeFailTheRunNamingTheFile) {
    const std::vector<std::string> run{"--headless", "--scene",    "Sandbox",
                                       "--frames",   "2",          "--fixed-dt",
                                       "0.02",       "--data-dir", (dir / "data").string()};
    // A trace long enough to pass the limit: a level played for 200 frames.
    const std::vector<std::string> played{
        "--headless", "--scene", "GameScene",  "--autoplay",           "1", "--frames", "200",
        "--fixed-dt", "0.02",    "--data-dir", (dir / "data").string()};
    const fs::path fullPng = dir / "full.png";  // a screenshot's name must end in .png
    fs::create_symlink("/dev/full", fullPng);
    for (const char* option : {"--trace", "--dump-state", "--screenshot", "--record"}) {
        const std::string full = std::string(option) == "--screenshot" ? fullPng.string() : "/dev/full";
        std::vector<std::string> args = run;
        args.insert(args.end(), {option, full});
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunInChild(args), 1) << option;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot write '" + full + "'"), std::string::npos) << option << ": " << err;
        // This is the system's text for ENOSPC, so the message has to carry the cause as well as
        // the path.
        EXPECT_NE(err.find("No space left on device"), std::string::npos) << option << ": " << err;
    }
    for (const char* option : {"--trace", "--dump-state", "--screenshot"}) {
        // Adding 2 skips the leading dashes: "--trace" writes to "trace.txt", "--screenshot" to
        // "screenshot.png".
        const fs::path out =
            dir / (std::string(option + 2) + (std::string(option) == "--screenshot" ? ".png" : ".txt"));
        std::vector<std::string> args = std::string(option) == "--trace" ? played : run;
        args.insert(args.end(), {option, out.string()});
        int status = 0;
        testing::internal::CaptureStderr();
        {
            const ::rlim_t limit = 8192;  // below each output, above the save
            rlimit previous{};
            ::getrlimit(RLIMIT_FSIZE, &previous);
            // Only the soft limit is lowered. The hard limit stays as it was, so the process may
            // raise the soft one again afterwards without privileges.
            rlimit limited = previous;
            limited.rlim_cur = limit;
            // By default SIGXFSZ kills a process that writes past the limit. Ignored, it lets the
            // write fail with EFBIG instead, whose text is the "File too large" expected below. A
            // child process inherits both the limit and the ignored signal.
            const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
            ::setrlimit(RLIMIT_FSIZE, &limited);
            status = RunInChild(args);
            ::setrlimit(RLIMIT_FSIZE, &previous);
            // The signal is restored after the limit, so the test process is not exposed to the
            // default action while the low limit still holds.
            std::signal(SIGXFSZ, oldSignal);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << option << ": " << err;
        EXPECT_NE(err.find("cannot write '" + out.string() + "'"), std::string::npos) << option << ": " << err;
        EXPECT_NE(err.find("File too large"), std::string::npos) << option << ": " << err;
        EXPECT_FALSE(fs::exists(out)) << option << ": the partial file is removed";
    }
}

TEST_F(OutputFilesTest, NoOutputIsCreatedThroughALinkThatLeadsNowhere) {
    const fs::path target = dir / "elsewhere" / "run.json";
    // The parent folder exists and only the file itself is absent, so a plain open for writing
    // through the link would succeed and create it.
    fs::create_directories(target.parent_path());
    for (const char* option : {"--record", "--trace", "--dump-state", "--screenshot"}) {
        // One naming pattern serves all four options; it ends in .png because the screenshot
        // option demands that.
        const fs::path link = dir / (std::string(option + 2) + ".png");
        fs::create_symlink(target, link);
        testing::internal::CaptureStderr();
        EXPECT_EQ(
            RunWith({"--headless", "--frames", "3", "--data-dir", (dir / "data").string(), option, link.string()}), 1)
            << option;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("cannot write '" + link.string() + "': it is a link to something that does not exist"),
                  std::string::npos)
            << option << ": " << err;
        // Neither end of the link may change: the target is not created, and clearing up after the
        // error does not delete the link itself.
        EXPECT_FALSE(fs::exists(target)) << option;
        EXPECT_TRUE(fs::is_symlink(link)) << option;
    }
}

}  // namespace

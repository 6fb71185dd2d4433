/*
 * Runs the velmora-save command through the shell and checks its exit status, its messages and the
 * files it leaves. Each test works in a temporary folder: Write puts an input there and returns
 * its path, and Run takes the argument text and returns status and output together. The tests
 * cover broken input, paths that are not regular files, and conversions to JSON and back that must
 * lose nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string output;  // standard output and error together
};

class VelmoraSaveTool : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef VELMORA_SAVE_TOOL
        // Ends SetUp here and keeps the test body from running, so Run is not reached without a
        // tool to start.
        GTEST_SKIP() << "velmora-save is not part of this build";
#endif
        // The process id keeps test processes running side by side apart. Tests of one process
        // share the path in turn, each starting empty because TearDown removes it.
        folder = fs::temp_directory_path() / ("velmora_save_tool_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The arguments reach the shell as written, so callers put single quotes around each path.
    ToolRun Run(const std::string& arguments) const {
        ToolRun run;
#ifdef VELMORA_SAVE_TOOL
        std::string command = std::string("'") + VELMORA_SAVE_TOOL + "' " + arguments + " 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        char buffer[4096];
        // Reads to the end of the output before pclose, so the tool can finish writing however
        // much it prints.
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
        int status = ::pclose(pipe);
        // A tool ended by a signal gives -1, which no normal exit status can equal; a crash thus
        // never passes for a refusal with status 1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
        return run;
    }

    // Takes a string_view so that content with zero bytes is written whole. The stream closes at
    // the end of its statement, so the file is complete when its path is returned.
    std::string Write(const char* name, std::string_view content) const {
        std::ofstream(folder / name, std::ios::binary) << content;
        return (folder / name).string();
    }

    fs::path folder;
};

TEST_F(VelmoraSaveTool, GarbageFileNamesTheFileAndOffsetAndFails) {
    // A valid header, then a byte that is no record type.
    const char bytes[] = "\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00\x42";
    // The length is given because the content begins with a zero byte and would be empty as a C
    // string; the 1 taken off is the literal's own terminator.
    std::string garbage = Write("garbage.tbx", {bytes, sizeof bytes - 1});
    for (const char* command : {"dump", "to-json"}) {
        ToolRun run = Run(std::string(command) + " '" + garbage + "'");
        EXPECT_NE(run.status, 0) << command;
        // Seventeen bytes precede the last one, which puts it at offset 17, and 0x42 is 66 in
        // decimal.
        EXPECT_NE(run.output.find(garbage + ": offset 17: unknown or unsupported record type 66"), std::string::npos)
            << run.output;
    }
    ToolRun run =
        Run("from-json '" + Write("bad.json", "{\"Cash\": \"many\"}") + "' '" + (folder / "out.tbx").string() + "'");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("bad.json: Cash: expected an integer"), std::string::npos) << run.output;
    // A refused conversion must not leave an output file behind.
    EXPECT_FALSE(fs::exists(folder / "out.tbx"));
}

TEST_F(VelmoraSaveTool, AFolderOrPipeGivenAsFileIsAClearError) {
    // Nothing ever writes to this pipe, so a tool that opened it and waited for data would hang
    // the test; it has to be refused by its type.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    const std::string out = " '" + (folder / "out").string() + "'";
    for (const char* command : {"dump", "to-json", "from-json"}) {
        for (const auto& [name, reason] :
             {std::pair{"", "it is a folder"}, std::pair{"pipe", "it is not a regular file"}}) {
            const std::string input = (folder / name).string();
            // dump takes no output path, the other two commands do. The std::string makes this
            // compare the text, not two pointers.
            ToolRun run = Run(std::string(command) + " '" + input + "'" + (command == std::string("dump") ? "" : out));
            EXPECT_EQ(run.status, 1) << command << ' ' << input << ": " << run.output;
            EXPECT_NE(run.output.find("velmora-save: cannot read '" + input + "': " + reason), std::string::npos)
                << run.output;
        }
    }
}

// Goes from JSON to a save, back to JSON and to a second save, then compares the two saves. The
// JSON files are not compared, since the first names just two fields.
TEST_F(VelmoraSaveTool, ConvertsToJsonAndBackToTheSameBytes) {
    std::string json = Write("save.json", "{\"LevelNumber\": 7, \"Currencies\": {\"Hard\": 1.5}}");
    std::string save = (folder / "gameData.tbx").string();
    // An assertion, as the steps below all need this file.
    ASSERT_EQ(Run("from-json '" + json + "' '" + save + "'").status, 0);

    ToolRun dump = Run("dump '" + save + "'");
    EXPECT_EQ(dump.status, 0);
    EXPECT_NE(dump.output.find("class SaveData (library #2)"), std::string::npos) << dump.output;
    EXPECT_NE(dump.output.find("\"LevelNumber\": 7,"), std::string::npos) << dump.output;

    std::string back = (folder / "back.json").string();
    ASSERT_EQ(Run("to-json '" + save + "' '" + back + "'").status, 0);
    std::string again = (folder / "again.tbx").string();
    ASSERT_EQ(Run("from-json '" + back + "' '" + again + "'").status, 0);
    std::ifstream a(save, std::ios::binary), b(again, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}), std::string(std::istreambuf_iterator<char>(b), {}));
}

// The largest float is written as its shortest decimal, 3.4028235e+38, a little above it.
TEST_F(VelmoraSaveTool, TheLargestFloatSurvivesToJsonAndBack) {
    const std::string json =
        Write("max.json", "{\"SoundLevelNormalized\": 3.4028235e+38, \"Currencies\": {\"Hard\": -3.4028235e+38}}");
    const std::string save = (folder / "max.tbx").string(), back = (folder / "max-back.json").string();
    ToolRun first = Run("from-json '" + json + "' '" + save + "'");
    ASSERT_EQ(first.status, 0) << first.output;
    // Text rounded slightly above the largest float must not be taken for infinity, in either
    // sign.
    EXPECT_EQ(first.output.find("not a finite number"), std::string::npos) << first.output;
    ASSERT_EQ(Run("to-json '" + save + "' '" + back + "'").status, 0);
    std::ifstream in(back);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(text.find("\"SoundLevelNormalized\": 3.4028235e+38"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Hard\": -3.4028235e+38"), std::string::npos) << text;
}

// Converting over a device node or a pipe (as root, a device file was replaced) is refused.
TEST_F(VelmoraSaveTool, FromJsonWritesOnlyToARegularFileOrANewPath) {
    const std::string json = Write("save.json", "{\"LevelNumber\": 3}");
    ASSERT_EQ(::mkfifo((folder / "pipe.tbx").c_str(), 0644), 0);
    // The link leads to a device, so the tool has to look at what the path points to, not just at
    // the link.
    fs::create_symlink("/dev/null", folder / "null.tbx");
    for (const char* name : {"pipe.tbx", "null.tbx"}) {
        const std::string out = (folder / name).string();
        ToolRun run = Run("from-json '" + json + "' '" + out + "'");
        EXPECT_EQ(run.status, 1) << name << ": " << run.output;
        EXPECT_NE(run.output.find("cannot write '" + out + "': it is not a regular file"), std::string::npos)
            << run.output;
    }
    // The targets must also still be what they were: replacing one by a new file would turn the
    // pipe or the link into a regular file. is_symlink looks at the link itself.
    EXPECT_TRUE(fs::is_fifo(folder / "pipe.tbx"));
    EXPECT_TRUE(fs::is_symlink(folder / "null.tbx"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // The same input converts to a fresh path, so the refusals above come from the kind of target
    // and not from the JSON.
    EXPECT_EQ(Run("from-json '" + json + "' '" + (folder / "new.tbx").string() + "'").status, 0);
}

}  // namespace

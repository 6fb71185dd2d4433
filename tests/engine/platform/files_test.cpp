/*
 * Exercises file reading and atomic writing against awkward things on a real file system: pipes,
 * devices, links, leftovers, modes and bad paths. Each test works in a fresh temporary folder and
 * plants its obstacles there before making the call. Results are judged by the error text and by
 * what the folder holds afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "engine/platform/Files.h"

namespace {

namespace fs = std::filesystem;
using Engine::ReadFile;
using Engine::WriteFileAtomic;

// Owns a unique folder per test; contents and error are scratch outputs shared by the calls within
// a test.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velmora-files-XXXXXX").string();
        // mkdtemp fills in the X characters in place, which is why the pattern is a modifiable
        // string and not a literal.
        folder = ::mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(folder); }

    // A file that cannot be opened reads as an empty string, so compare with expected text that is
    // not empty.
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }
    // Lists one level by name, links included, so that a test can check for exactly the files that
    // should remain.
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }
    static mode_t Mode(const fs::path& path) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        // The mask drops the file type bits and keeps the permission bits, so the result compares
        // directly with a value such as 0600.
        return info.st_mode & 07777;
    }

    fs::path folder;
    std::string contents, error;
};

// Nothing but a regular file of bounded size is read; a pipe or device must not block or flood.
TEST_F(FilesTest, ReadsOnlyRegularFilesOfBoundedSize) {
    // plant creates the obstacle at the given path, and reason is the part of the error expected
    // for it.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> plant;
        const char* reason;
    };
    // A plain open of the pipe would wait for a writer, and /dev/zero never ends, so a reader
    // without the check would hang here or run on to its limit. The device is reached through a
    // link, so the type tested must be that of the link's target.
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, "No such file or directory"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "it is not a regular file"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "it is not a regular file"},
        {"oversize",
         [](const fs::path& p) {
             Put(p, "");
             fs::resize_file(p, Engine::MaxReadFileBytes + 1);  // sparse: costs no disk
         },
         "larger than the 16777216 bytes"},
    };
    for (const Case& c : cases) {
        const fs::path path = folder / c.name;
        c.plant(path);
        EXPECT_FALSE(ReadFile(path.string(), contents, error)) << c.name;
        EXPECT_NE(error.find("cannot read '" + path.string() + "': "), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    Put(folder / "exact", "0123456789");
    // The last argument is the size limit, and it is inclusive: ten bytes pass with a limit of 10
    // and fail with 9.
    ASSERT_TRUE(ReadFile((folder / "exact").string(), contents, error, 10)) << error;
    EXPECT_EQ(contents, "0123456789");
    EXPECT_FALSE(ReadFile((folder / "exact").string(), contents, error, 9));
}

// Links planted at the temporary names are removed, never written through; so are leftovers of
// interrupted writes. Names that are not the file's own temporaries stay.
TEST_F(FilesTest, WriteNeverFollowsPlantedLinksAndClearsLeftovers) {
    const fs::path target = folder / "gameData.tbx";
    const fs::path victim = folder / "victim";
    Put(victim, "precious");
    // Both forms of temporary name are covered, the plain .tmp and the one with a random ending.
    // Writing through either link would overwrite the victim.
    fs::create_symlink(victim, folder / "gameData.tbx.tmp");
    fs::create_symlink(victim, folder / "gameData.tbx.tmp.AbC123");
    Put(folder / "gameData.tbx.tmp.zz9zz9", "left by a killed write");
    Put(folder / "other.tbx.tmp.AbC123", "someone else's");

    ASSERT_TRUE(WriteFileAtomic(target.string(), "new", error)) << error;
    EXPECT_EQ(Contents(target), "new");
    EXPECT_EQ(Contents(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(target));
    // The exact set also shows that the write left no temporary of its own behind, while the one
    // belonging to other.tbx stays.
    EXPECT_EQ(Names(), (std::set<std::string>{"gameData.tbx", "other.tbx.tmp.AbC123", "victim"}));
}

TEST_F(FilesTest, WriteKeepsTheModeRefusesAReadOnlyFileAndNamesTheOsReason) {
    const fs::path path = folder / "gameData.tbx";
    Put(path, "old");
    fs::permissions(path, fs::perms(0600));
    ASSERT_TRUE(WriteFileAtomic(path.string(), "new", error)) << error;
    // Replacing a file gives it the mode of its replacement, so the old mode has to be carried
    // over.
    EXPECT_EQ(Mode(path), 0600u);

    // Renaming over a file needs write permission on the folder, not on the file, so the refusal
    // has to come from looking at the mode.
    fs::permissions(path, fs::perms(0444));
    EXPECT_FALSE(WriteFileAtomic(path.string(), "newer", error));
    EXPECT_NE(error.find("read-only (mode 0444)"), std::string::npos) << error;
    EXPECT_EQ(Contents(path), "new");
    EXPECT_EQ(Mode(path), 0444u);

    // A regular file stands where a folder is needed, so the system reports "Not a directory"; the
    // error must also name the step that failed, here the inspection.
    const fs::path underAFile = folder / "victim" / "gameData.tbx";
    Put(folder / "victim", "x");
    EXPECT_FALSE(WriteFileAtomic(underAFile.string(), "new", error));
    EXPECT_NE(error.find("cannot write '" + underAFile.string() + "' (inspect): Not a directory"), std::string::npos)
        << error;
}

}  // namespace

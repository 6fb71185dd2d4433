/*
 * Starts the real game as a child process with the fault shim preloaded, so that chosen system
 * calls on its save file fail. SetUp writes a save with known progress into a fresh folder, Run
 * plays three frames on it, and the tests then judge the exit status, the log and the save left on
 * disk. One test lets a single call fail and expects the progress to survive; the other lets
 * opening fail for good and expects the file untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

#include "game/save/SaveBinarySerializer.h"
#include "tools/save_trials/Child.h"

// The game under the fault shim: open and read calls on its save failing as a busy or failing
// system makes them fail, once or for good.
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FaultShim : public ::testing::Test {
protected:
    void SetUp() override {
#if !defined(VELMORA_GAME) || !defined(VELMORA_FAULT_SHIM)
        // The skip returns from SetUp at once and the test body does not run; TearDown still does,
        // with an empty folder path.
        GTEST_SKIP() << "the game or the shim is not part of this build";
#endif
#ifdef __SANITIZE_ADDRESS__
        GTEST_SKIP() << "a sanitizer build of the game must load its runtime first, before any preloaded shim";
#endif
        // A modifiable string, because mkdtemp replaces the X's in place with the name it picked.
        std::string pattern = (fs::temp_directory_path() / "velmora-shim-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());
        Game::SaveData played;
        played.LevelNumber = 6;
        played.Cash = 4321;
        const auto bytes = Game::Core::SaveBinarySerializer{}.Serialize(played);
        // The temporary stream closes at the end of this statement, so the read below sees the
        // complete file.
        std::ofstream(folder / "gameData.tbx", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        saved = Bytes(folder / "gameData.tbx");
    }
    void TearDown() override { fs::remove_all(folder); }

    // A short run with the save's calls failing; its exit and log.
    Tools::Exit Run(const std::string& calls, const std::string& error, const std::string& times) {
#if defined(VELMORA_GAME) && defined(VELMORA_FAULT_SHIM)
        // The log lies beside the folder, not in it, named after it with ".log" added. Removing
        // the folder in TearDown therefore does not remove it, and the tests delete it themselves.
        const Tools::Command command{
            {VELMORA_GAME, "--headless", "--fixed-dt", "0.02", "--frames", "3", "--scene", "GameScene", "--data-dir",
             folder.string()},
            {std::string("LD_PRELOAD=") + VELMORA_FAULT_SHIM, "VELMORA_FAULT_MATCH=gameData.tbx",
             "VELMORA_FAULT_CALLS=" + calls, "VELMORA_FAULT_ERRNO=" + error, "VELMORA_FAULT_TIMES=" + times},
            (folder.parent_path() / (folder.filename().string() + ".log")).string()};
        log = command.log;
        return Tools::RunChild(command, std::nullopt, std::chrono::seconds(120));
#else
        // Only there so that the method compiles without the game or the shim; SetUp has skipped
        // the test by then.
        return {};
#endif
    }
    // Reads the save back with the game's own serializer; an empty result means that it could not
    // be read.
    std::optional<Game::SaveData> Record() const {
        const std::string bytes = Bytes(folder / "gameData.tbx");
        return Game::Core::SaveBinarySerializer{}.Deserialize(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), "test");
    }

    fs::path folder;
    std::string saved, log;
};

TEST_F(FaultShim, OneFailedOpenOrReadOfTheSaveIsRetriedAndTheProgressKept) {
    // The std::pair on the first entry fixes the element type for the plain braces after it.
    for (const auto& [calls, error] : {std::pair{"open", "EMFILE"},
                                       {"open", "ENFILE"},
                                       {"open", "EINTR"},
                                       {"open", "ENOMEM"},
                                       {"open", "EACCES"},
                                       {"read", "EIO"}}) {
        // "1" makes one call fail, so a second attempt by the game can succeed.
        const Tools::Exit exit = Run(calls, error, "1");
        const std::string output = Bytes(log);
        EXPECT_EQ(exit.status, 0) << calls << " " << error << ": " << output;
        ASSERT_TRUE(Record()) << calls << " " << error;
        EXPECT_EQ(Record()->LevelNumber, 6) << calls << " " << error;
        EXPECT_EQ(Record()->Cash, 4321) << calls << " " << error;
        // The game must not have set the save aside as unreadable over a passing error.
        EXPECT_FALSE(fs::exists(folder / "gameData.tbx.unreadable")) << calls << " " << error;
        fs::remove(log);
    }
}

TEST_F(FaultShim, ASaveThatCannotBeOpenedAtAllIsLeftAsItIsAndTheRunFails) {
    const Tools::Exit exit = Run("open", "EIO", "");
    const std::string output = Bytes(log);
    EXPECT_EQ(exit.status, 1) << output;
    EXPECT_EQ(Bytes(folder / "gameData.tbx"), saved);
    EXPECT_FALSE(fs::exists(folder / "gameData.tbx.unreadable"));
    // "Input/output error" is the system's text for EIO, the error passed to Run above, so the two
    // have to change together.
    EXPECT_NE(output.find("the save file could not be read (cannot read '" + (folder / "gameData.tbx").string() +
                          "': Input/output error)"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("the progress could not be saved"), std::string::npos) << output;
    fs::remove(log);
}

}  // namespace

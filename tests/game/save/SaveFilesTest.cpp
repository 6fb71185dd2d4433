/*
 * Exercises WriteSaveFile and ReadSaveFile on real files, with attention to what is left on disk
 * when a write fails. Each test works in a folder named after the process id, which SetUp clears
 * but does not create, so a test that plants a file by hand creates the folder first. Log messages
 * and the error text of a write are kept in the fixture for the checks.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/save/FileSizeLimit.h"
#include "game/save/SaveBinarySerializer.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveJSONSerializer.h"

namespace {

namespace fs = std::filesystem;
using Game::SaveData;
using namespace Game::Core;

class SaveFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velmora_save_files_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        Engine::Log::SetSink([this](Engine::LogLevel, std::string_view message) { logged.emplace_back(message); });
    }
    void TearDown() override {
        Engine::Log::SetSink({});
        fs::remove_all(folder);
    }

    fs::path folder;
    std::vector<std::string> logged;
    std::string error;
};

TEST_F(SaveFilesTest, WritesIntoMissingFoldersAndReadsBack) {
    SaveData data;
    data.LevelNumber = 3;
    SaveBinarySerializer binary;
    SaveJSONSerializer json;
    // Both forms use the same path, so the second pass also replaces a file left by the first.
    for (const ISaveSerializer* serializer :
         {static_cast<const ISaveSerializer*>(&binary), static_cast<const ISaveSerializer*>(&json)}) {
        fs::path path = folder / "a" / "b" / "gameData.tbx";
        ASSERT_TRUE(WriteSaveFile(*serializer, data, path, error)) << error;
        EXPECT_FALSE(fs::exists(path.string() + ".tmp"));
        EXPECT_EQ(ReadSaveFile(*serializer, path), data);
    }
}

TEST_F(SaveFilesTest, ReplacesTheWholeContent) {
    fs::path path = folder / "gameData.tbx";
    fs::create_directories(folder);
    // The stream is a temporary, closed at the end of this statement, so all the x bytes are on
    // disk before the save is written.
    std::ofstream(path) << std::string(10000, 'x');
    ASSERT_TRUE(WriteSaveFile(SaveBinarySerializer(), SaveData{}, path, error)) << error;
    EXPECT_EQ(fs::file_size(path), SaveBinarySerializer().Serialize(SaveData{}).size());
}

// A disk that fills up halfway through the write: the old save must survive untouched.
TEST_F(SaveFilesTest, AWriteThatFailsMidwayLeavesTheOldSaveIntact) {
    const fs::path path = folder / "gameData.tbx";
    SaveData old;
    old.LevelNumber = 12;
    ASSERT_TRUE(WriteSaveFile(SaveBinarySerializer(), old, path, error)) << error;
    const std::vector<std::uint8_t> oldBytes = SaveBinarySerializer().Serialize(old);
    SaveData bigger = old;
    bigger.GameVersion = std::string(4000, 'v');
    // Starts as true, so the check below passes only if the call itself reports failure.
    bool written = true;
    {
        ::Test::FileSizeLimit limit(oldBytes.size() / 2);
        // The new record holds over 4000 bytes of version text, well past half the old file's
        // size, so the write breaks off partway.
        written = WriteSaveFile(SaveBinarySerializer(), bigger, path, error);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(error.find("File too large"), std::string::npos) << "the OS reason is given: " << error;
    EXPECT_EQ(ReadSaveFile(SaveBinarySerializer(), path), old);
    EXPECT_EQ(fs::file_size(path), oldBytes.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "the partial temporary file is gone";
}

TEST_F(SaveFilesTest, MissingOrGarbageFilesGiveNothingAndALog) {
    EXPECT_FALSE(ReadSaveFile(SaveBinarySerializer(), folder / "missing.tbx").has_value());
    // Must stop the test on failure, since the next line indexes the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("missing.tbx"), std::string::npos);

    fs::create_directories(folder);
    // The letter n is not the record type 0 that opens a stream, hence the refusal at offset 0.
    std::ofstream(folder / "garbage.tbx") << "not a save";
    EXPECT_FALSE(ReadSaveFile(SaveBinarySerializer(), folder / "garbage.tbx").has_value());
    EXPECT_NE(logged.back().find("garbage.tbx: offset 0"), std::string::npos) << logged.back();
}

}  // namespace

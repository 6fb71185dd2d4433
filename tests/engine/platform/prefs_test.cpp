/*
 * Checks the preferences store through its file: a test sets values or writes raw JSON, drops the
 * loaded state with Unload, then reads again so that the answer has to come from disk.
 * PlayerPrefs, Application and Platform are static, so the tests share them and the fixture starts
 * the platform again for each test. Broken, oversized, unreachable and unwritable files are
 * covered too, with the logged text as part of what is expected.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "PlatformFixture.h"
#include "engine/platform/Files.h"

using namespace Engine;

namespace {
class PrefsTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        StartPlatform();
    }
    // What a new run of the app would see.
    void Restart() {
        // Unload is what makes this a fresh start: without it a later read could be answered from
        // values still in memory.
        Platform::Shutdown();
        PlayerPrefs::Unload();
        StartPlatform();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call. It creates no folders; the data folder must exist.
    void WriteFile(const std::string& text) { std::ofstream(PlayerPrefs::FilePath()) << text; }
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 1);
    PlayerPrefs::SetInt("sound", 0);
    PlayerPrefs::SetInt("ratePromptShown", 1);
    PlayerPrefs::SetInt("gone", 5);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    // The fallback 1 differs from the saved 0, so a lost value cannot pass.
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ratePromptShown"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp"));
}

TEST_F(PrefsTest, FocusLossWritesChangedValuesWithoutAnExplicitSave) {
    PlayerPrefs::SetInt("iconPromptShown", 1);
    Application::SetFocus(false);
    // Save is not called: losing focus must have written the value before the copy in memory goes.
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("iconPromptShown"), 1);
}

TEST_F(PrefsTest, CorruptFileReadsAsEmptyWithAWarningAndIsReplacedOnSave) {
    // Cut off after a complete first pair; even so, "sound" must not be picked up.
    WriteFile("{\"sound\": 0,");
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("sound"));
    EXPECT_TRUE(LogContains("preferences file '" + PlayerPrefs::FilePath() + "' is corrupt"));
    PlayerPrefs::SetInt("sound", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 7), 1);
}

TEST_F(PrefsTest, ValuesNotReadAsIntegersAreRefusedButKeptInTheFile) {
    WriteFile(R"({"sound": 0, "name": "x", "big": 99999999999, "half": 0.5, "ok": -3, "max": 18446744073709551615,)"
              R"( "top": 2147483647, "bottom": -2147483648, "list": [1], "replaced": "old"})");
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), -3);
    EXPECT_EQ(PlayerPrefs::GetInt("top"), 2147483647);
    EXPECT_EQ(PlayerPrefs::GetInt("bottom"), -2147483648);
    for (const char* key : {"name", "big", "half", "max", "list"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    // 18446744073709551615 has all 64 bits set, so a careless conversion to a signed type would
    // yield -1 instead of the fallback 7.
    EXPECT_EQ(PlayerPrefs::GetInt("max", 7), 7) << "2^64-1 is not -1";
    EXPECT_TRUE(LogContains("key 'big' is not an integer"));

    PlayerPrefs::SetInt("sound", 1);
    PlayerPrefs::SetInt("replaced", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    std::ifstream in(PlayerPrefs::FilePath());
    const auto written = nlohmann::json::parse(in);
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(written,
              nlohmann::json::parse(R"({"sound": 1, "name": "x", "big": 99999999999, "half": 0.5, "ok": -3,)"
                                    R"( "max": 18446744073709551615, "top": 2147483647, "bottom": -2147483648,)"
                                    R"( "list": [1], "replaced": 2})"))
        << "what this build does not read goes back as it was";
}

TEST_F(PrefsTest, ACorruptOrOversizedFileIsKeptAsideBeforeItIsReplaced) {
    const std::string copy = PlayerPrefs::FilePath() + ".unreadable";
    WriteFile("{\"sound\": 0,");
    PlayerPrefs::Unload();
    // The result is ignored; the call makes the store load the file, which is when the copy is
    // made.
    PlayerPrefs::HasKey("sound");
    std::ifstream kept(copy);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "{\"sound\": 0,");

    // Grows the 12-byte file to one byte over the limit, the smallest size that is refused.
    std::filesystem::resize_file(PlayerPrefs::FilePath(), MaxReadFileBytes + 1);
    PlayerPrefs::Unload();
    PlayerPrefs::SetInt("sound", 1);
    EXPECT_TRUE(LogContains("larger than the 16777216 bytes"));
    EXPECT_EQ(std::filesystem::file_size(copy + ".2"), MaxReadFileBytes) << "a second copy, cut to the read limit";
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(std::filesystem::file_size(copy), 12u) << "the first copy stays";
}

// A data folder the game cannot look into (here a link loop, as no permission holds for root).
TEST_F(PrefsTest, AFolderThatCannotBeEnteredLeavesNoPreferencesAndNoAbort) {
    std::filesystem::create_directories(dataDir);
    std::filesystem::create_symlink(dataDir / "loop", dataDir / "loop");
    Application::SetPersistentDataPath((dataDir / "loop").string());
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 4), 4);
    EXPECT_TRUE(LogContains("Too many levels of symbolic links"));
    PlayerPrefs::SetInt("sound", 0);
    EXPECT_FALSE(PlayerPrefs::Save());
}

TEST_F(PrefsTest, UnwritableFolderFailsSaveWithAnErrorAndKeepsTheValues) {
    // A plain file stands where the folder should be, so nothing can be created beneath it.
    const auto blocked = dataDir / "file-not-folder";
    std::filesystem::create_directories(dataDir);
    std::ofstream(blocked) << "x";
    Application::SetPersistentDataPath(blocked.string());
    PlayerPrefs::SetInt("sound", 0);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(LogContains("cannot write"));
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
}

}  // namespace

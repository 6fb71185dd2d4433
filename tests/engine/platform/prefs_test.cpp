/*
 * Tests that integer preferences persist, and what happens when their file is damaged or cannot be
 * written. PlayerPrefs keeps values in memory, so the tests call Unload to force the next read to
 * come from the file; without it they would only see the cached values. Several tests plant the
 * file's text directly.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformFixture.h"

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
        Platform::Shutdown();
        PlayerPrefs::Unload();
        StartPlatform();
    }
    void WriteFile(const std::string& text) { std::ofstream(PlayerPrefs::FilePath()) << text; }
};

TEST_F(PrefsTest, ValuesSurviveARestart) {
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 1);
    PlayerPrefs::SetInt("sound", 0);
    PlayerPrefs::SetInt("ratePromptShown", 1);
    // Set and deleted before the save, so the key must not reach the file.
    PlayerPrefs::SetInt("gone", 5);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ratePromptShown"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_FALSE(std::filesystem::exists(PlayerPrefs::FilePath() + ".tmp"));
}

TEST_F(PrefsTest, FocusLossWritesChangedValuesWithoutAnExplicitSave) {
    PlayerPrefs::SetInt("iconPromptShown", 1);
    // The focus loss does the writing; after Unload the value can come from nowhere but the file.
    Application::SetFocus(false);
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("iconPromptShown"), 1);
}

TEST_F(PrefsTest, CorruptFileReadsAsEmptyWithAWarningAndIsReplacedOnSave) {
    // The object is cut off after a comma, so it does not parse, and even its readable first key
    // is dropped.
    WriteFile("{\"sound\": 0,");
    PlayerPrefs::Unload();
    EXPECT_FALSE(PlayerPrefs::HasKey("sound"));
    EXPECT_TRUE(LogContains("preferences file '" + PlayerPrefs::FilePath() + "' is corrupt"));
    PlayerPrefs::SetInt("sound", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 7), 1);
}

TEST_F(PrefsTest, NonIntegerValuesAreSkippedOneByOne) {
    // 99999999999 does not fit in 32 bits, so it counts as no integer, just like the text and the
    // fraction.
    WriteFile(R"({"sound": 0, "name": "x", "big": 99999999999, "half": 0.5, "ok": -3})");
    PlayerPrefs::Unload();
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("ok"), -3);
    for (const char* key : {"name", "big", "half"}) EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    EXPECT_TRUE(LogContains("key 'big' is not an integer"));
}

TEST_F(PrefsTest, UnwritableFolderFailsSaveWithAnErrorAndKeepsTheValues) {
    // A regular file stands where the data folder should be, so nothing can be created beneath it,
    // whatever the user's rights.
    const auto blocked = dataDir / "file-not-folder";
    std::filesystem::create_directories(dataDir);
    std::ofstream(blocked) << "x";
    Application::SetPersistentDataPath(blocked.string());
    PlayerPrefs::SetInt("sound", 0);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(LogContains("cannot write"));
    // Read without Unload on purpose: a failed save must leave the values in memory.
    EXPECT_EQ(PlayerPrefs::GetInt("sound", 1), 0);
}

}  // namespace

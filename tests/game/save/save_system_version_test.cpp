#include <gtest/gtest.h>

#include "game/flow/TempDataFolder.h"
#include "game/save/SaveJSONSerializer.h"
#include "game/save/SaveSystem.h"
#include "game/save/VersionValidator.h"
#include "support/EngineFixture.h"

using Game::SaveData;
using Game::Core::SaveSystem;
using Game::Core::VersionValidator;
namespace fs = std::filesystem;

namespace {
class VersionValidatorTest : public Test::EngineFixture {
protected:
    fs::path BackupFolder() const { return folder.path() / "backup gdata "; }
    ::Test::TempDataFolder folder;
};
}  // namespace

TEST_F(VersionValidatorTest, UnchangedVersionTouchesNothing) {
    SaveData record;
    record.GameVersion = "1.5";
    VersionValidator check(record, "1.5");
    EXPECT_FALSE(VersionValidator::NewVersion());
    EXPECT_EQ(record.GameVersion, "1.5");
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST_F(VersionValidatorTest, NewRecordIsStampedWithoutABackup) {
    SaveData record;
    VersionValidator check(record, "1.5");
    EXPECT_TRUE(VersionValidator::NewVersion());
    EXPECT_EQ(record.GameVersion, "1.5");
    EXPECT_FALSE(fs::exists(BackupFolder()));
}

TEST_F(VersionValidatorTest, UpdateBacksTheOldRecordUpAsJsonNamedAfterItsVersionThenStampsIt) {
    SaveData record;
    record.GameVersion = "1.4";
    record.LevelNumber = 9;
    SaveData old = record;
    VersionValidator check(record, "1.5");
    EXPECT_TRUE(VersionValidator::NewVersion());
    EXPECT_EQ(record.GameVersion, "1.5");
    const fs::path backup = BackupFolder() / "1.4 gameData.tbx";
    ASSERT_TRUE(fs::exists(backup));
    const Game::Core::SaveJSONSerializer json;
    EXPECT_EQ(SaveSystem::LoadData(backup, &json), old);
}

TEST_F(VersionValidatorTest, AVersionStringFromTheFileCannotNameAPathOutsideTheBackupFolder) {
    SaveData record;
    record.GameVersion = "../../escaped";
    VersionValidator check(record, "1.5");
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "escaped gameData.tbx"));
    EXPECT_TRUE(fs::exists(BackupFolder() / ".._.._escaped gameData.tbx"));
    EXPECT_EQ(record.GameVersion, "1.5");
}

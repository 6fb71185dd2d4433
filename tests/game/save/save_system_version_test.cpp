/*
 * Constructs a VersionValidator from a save record and the running version, then checks the static
 * NewVersion flag, the version left in the record and the files in the data folder. An equal
 * version leaves all three alone, while a default record is stamped with no backup. A record of
 * another version is first written as JSON to the backup folder and stamped only once that has
 * worked. The order matters: a record stamped without its backup would look current at the next
 * start, and the backup would not be tried again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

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
    // The space at the end belongs to the folder name, so a lookup without it would miss the
    // folder.
    fs::path BackupFolder() const { return folder.path() / "backup gdata "; }
    ::Test::TempDataFolder folder;
};
}  // namespace

TEST_F(VersionValidatorTest, UnchangedVersionTouchesNothing) {
    SaveData record;
    record.GameVersion = "1.5";
    // The constructor does the whole job: the comparison, the backup and the stamping of the
    // record it is given.
    VersionValidator check(record, "1.5");
    EXPECT_FALSE(VersionValidator::NewVersion());
    EXPECT_EQ(record.GameVersion, "1.5");
    // An empty folder means that not even the backup folder was created.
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
    // Copied before the check, which overwrites GameVersion in the record itself. The backup must
    // still say 1.4.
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
    // Two steps up from the backup folder lead to the parent of the data folder, so the file would
    // land here if the version were used as it is.
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "escaped gameData.tbx"));
    // Each slash becomes an underscore and the dots stay, which turns the version into one plain
    // file name.
    EXPECT_TRUE(fs::exists(BackupFolder() / ".._.._escaped gameData.tbx"));
    EXPECT_EQ(record.GameVersion, "1.5");
}

TEST_F(VersionValidatorTest, AVersionTooLongForAFileNameGetsAShortUniqueBackupName) {
    const std::string prefix(300, 'v');
    std::set<std::string> names;
    std::string accented;
    // With the one-byte "v" in front, this version is 1 + 150 * 2 = 301 bytes long, and a cut
    // after any even number of bytes would split an é.
    for (int i = 0; i < 150; ++i) accented += "\xc3\xa9";  // é, two bytes each
    for (const std::string& version : {prefix + "1", prefix + "2", "v" + accented}) {
        SaveData record;
        record.GameVersion = version;
        // Cash is 0, 1 and 2 in the three passes, so a backup holding another pass's record fails
        // the comparison below.
        record.Cash = static_cast<int>(names.size());
        const SaveData old = record;
        VersionValidator check(record, "1.5");
        EXPECT_EQ(record.GameVersion, "1.5");
        for (auto& entry : fs::directory_iterator(BackupFolder())) {
            const std::string name = entry.path().filename().string();
            // Backups of earlier passes stay in the folder. Skipping the known names leaves the
            // new one, and a reused name would leave the final count below 3.
            if (names.count(name)) continue;
            names.insert(name);
            EXPECT_LE(name.size(), 220u) << "room for the temporary file's suffix";
            EXPECT_TRUE(name.ends_with(" gameData.tbx")) << name;
            EXPECT_EQ(name.find("\xc3~"), std::string::npos) << "cut between characters, not inside one";
            const Game::Core::SaveJSONSerializer json;
            EXPECT_EQ(SaveSystem::LoadData(entry.path(), &json), old);
        }
    }
    EXPECT_EQ(names.size(), 3u) << "versions with a common start keep a backup each";
}

TEST_F(VersionValidatorTest, ARecordWhoseBackupFailedKeepsItsOldVersion) {
    // A plain file already has the folder's name, so the folder cannot be created and the backup
    // fails.
    std::ofstream(BackupFolder()) << "a file where the folder should be";
    SaveData record;
    record.GameVersion = "1.4";
    VersionValidator check(record, "1.5");
    EXPECT_TRUE(VersionValidator::NewVersion());
    EXPECT_EQ(record.GameVersion, "1.4") << "the next start tries the backup again";
    EXPECT_TRUE(LogContains("the save of version 1.4 keeps its version until it is backed up"));
}

TEST_F(VersionValidatorTest, ARelativeDataFolderGetsItsBackupInsideIt) {
    const fs::path start = fs::current_path();
    fs::current_path(folder.path());
    Engine::Application::SetPersistentDataPath("relative");
    SaveData record;
    record.GameVersion = "1.4";
    VersionValidator check(record, "1.5");
    // The working directory belongs to the whole process, so it is put back before the checks.
    fs::current_path(start);
    EXPECT_TRUE(fs::exists(folder.path() / "relative" / "backup gdata " / "1.4 gameData.tbx"));
    EXPECT_EQ(record.GameVersion, "1.5");
}

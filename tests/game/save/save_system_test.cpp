/*
 * Drives SaveSystem the way a running game does: the first Instance() reads or creates
 * gameData.tbx in the data folder, a loss of application focus writes the record back, and
 * Restart() begins a new run over the same files. The tests plant files, use up descriptors or
 * limit file sizes between those steps, then compare the disk, the live record and the captured
 * log. What they guard above all is that a save which could not be read or written is never
 * silently lost. Errors are counted as well as searched for, since a repeated failure with the
 * same cause is to be logged once.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "engine/platform/UnreadableCopies.h"
#include "game/flow/TempDataFolder.h"
#include "game/save/FileSizeLimit.h"
#include "game/save/SaveBinarySerializer.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveJSONSerializer.h"
#include "game/save/SaveRecordLimits.h"
#include "game/save/SaveSystem.h"
#include "support/EngineFixture.h"

using Game::SaveData;
using Game::Core::SaveSystem;
namespace fs = std::filesystem;

namespace {
class SaveSystemTest : public Test::EngineFixture {
protected:
    fs::path SavePath() const { return folder.path() / "gameData.tbx"; }
    std::string FileBytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        // Reads raw bytes without skipping white space. A file that cannot be opened gives an
        // empty string, just as an empty file does.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteFile(const fs::path& path, const std::string& bytes) const {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::optional<SaveData> ReadBack() const {
        // Goes to the disk and not to the service, so it shows what was saved even when the live
        // record has moved on.
        return Game::Core::ReadSaveFile(Game::Core::SaveBinarySerializer{}, SavePath());
    }
    bool LoggedAt(Engine::LogLevel level, std::string_view text) const {
        for (auto& [l, line] : logLines)
            if (l == level && line.find(text) != std::string::npos) return true;
        return false;
    }
    // Counts matching lines, for the checks that a message is said once; LoggedAt only tells
    // whether there is one.
    long ErrorsSaying(std::string_view text) const {
        return std::count_if(logLines.begin(), logLines.end(), [&](auto& l) {
            return l.first == Engine::LogLevel::Error && l.second.find(text) != std::string::npos;
        });
    }
    void LoseFocus() const { Engine::Runtime::SendApplicationFocus(false); }
    // A new run of the app in the same process: the shutdown resets the data folder, so name it again.
    void Restart() {
        // The path has to be set after the shutdown, which resets it, and before the next
        // Instance(), which looks for the save there. The log is cleared last, so the checks see
        // the new run alone. Callers fetch Instance() again afterwards.
        Engine::Runtime::Shutdown();
        Engine::Application::SetPersistentDataPath(folder.path().string());
        logLines.clear();
    }

    ::Test::TempDataFolder folder;
};

// Differs from a new record in level, cash, Speed and version, so a comparison tells the two
// apart. Armor and Intimidation stay at 0.
SaveData Progressed() {
    SaveData data;
    data.LevelNumber = 7;
    data.Cash = 1234;
    data.UpgradeLevels[Game::MirkUpgradeTypes::Speed] = 3;
    data.GameVersion = "1.4";
    return data;
}
}  // namespace

TEST_F(SaveSystemTest, FirstUseCreatesTheSaveFileHoldingANewRecordAndSurvivesSceneLoads) {
    SaveSystem* system = SaveSystem::Instance();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->gameObject().name(), "SaveSystem");
    // Living in the persistent scene is what carries the service across scene loads.
    EXPECT_EQ(&system->gameObject().scene(), &Engine::SceneManager::PersistentScene());
    ASSERT_TRUE(fs::exists(SavePath()));
    EXPECT_EQ(ReadBack(), SaveData{});
    // The order is checked by walking the dictionary: Armor, Speed, Intimidation have the values
    // 1, 0, 2, so it is not sorted by key.
    std::vector<Game::MirkUpgradeTypes> order;
    for (auto& [type, level] : system->Data().UpgradeLevels) order.push_back(type);
    EXPECT_EQ(order, (std::vector{Game::MirkUpgradeTypes::Armor, Game::MirkUpgradeTypes::Speed,
                                  Game::MirkUpgradeTypes::Intimidation}));
    EXPECT_EQ(SaveSystem::Instance(), system);
}

TEST_F(SaveSystemTest, AnExistingSaveFileIsReadOnFirstUse) {
    // The static call writes the file before any Instance(), so the service finds it at its first
    // use.
    ASSERT_TRUE(SaveSystem::SaveData(Progressed(), "gameData.tbx"));
    EXPECT_EQ(SaveSystem::Instance()->Data(), Progressed());
}

TEST_F(SaveSystemTest, UnreadableFileGivesANewRecordAndIsOverwrittenAtTheNextFocusLoss) {
    // Three kinds of damage: plain text, no bytes at all, and a header cut off after record type 0
    // and root id 1. The last needs its explicit length, because a bare literal would end at its
    // first zero byte.
    for (const std::string& garbage : {std::string("not a save file"), std::string(), std::string("\0\1\0\0\0", 5)}) {
        Restart();
        WriteFile(SavePath(), garbage);
        SaveSystem* system = SaveSystem::Instance();
        EXPECT_EQ(system->Data(), SaveData{});
        EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](auto& l) {
            return l.first == Engine::LogLevel::Exception;
        })) << "a broken file is reported";
        EXPECT_EQ(FileBytes(SavePath()), garbage) << "the file is left alone until the next save";
        fs::path copy = SavePath();
        copy += ".unreadable";
        EXPECT_EQ(FileBytes(copy), garbage) << "a copy survives the overwrite";
        // Frees the name, so that the next round's copy goes to the same place.
        fs::remove(copy);

        system->Data().LevelNumber = 2;
        Engine::Runtime::SendApplicationFocus(true);
        EXPECT_EQ(FileBytes(SavePath()), garbage) << "gaining focus writes nothing";
        Engine::Runtime::SendApplicationFocus(false);
        ASSERT_TRUE(ReadBack());
        EXPECT_EQ(ReadBack()->LevelNumber, 2);
    }
}

TEST_F(SaveSystemTest, FocusLossWritesTheRecordAsChangedByTheListenersOfOnDataSave) {
    SaveSystem* system = SaveSystem::Instance();
    system->Data().Cash = 50;
    int raised = 0;
    SaveSystem::OnDataSave.Add(&system->gameObject(), this, [&](SaveData& data) {
        ++raised;
        // The live record already holds 50 at this point, while the file still has the 0 of the
        // new record from the first use.
        EXPECT_EQ(ReadBack()->Cash, 0) << "raised before the file is written";
        data.Cash += 5;
    });
    Engine::Runtime::SendApplicationFocus(false);
    EXPECT_EQ(raised, 1);
    // The listener receives the record by reference, so its 5 is added to the 50 before the write.
    EXPECT_EQ(ReadBack()->Cash, 55);
    for (auto& entry : fs::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename(), "gameData.tbx") << "the temporary file of the write is gone";
}

TEST_F(SaveSystemTest, SaveAfterTheFileWasDeletedLogsTheErrorAndCreatesNothing) {
    SaveSystem* system = SaveSystem::Instance();
    bool raised = false;
    SaveSystem::OnDataSave.Add(&system->gameObject(), this, [&](SaveData&) { raised = true; });
    // The first use has created the file, so its absence now counts as an error and not as a first
    // save. Compare the failed first save further down, where no file was ever there and the write
    // is tried again.
    fs::remove(SavePath());
    Engine::Runtime::SendApplicationFocus(false);
    EXPECT_TRUE(LoggedAt(Engine::LogLevel::Error, "Missing current Save path!"));
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_FALSE(raised);
}

TEST_F(SaveSystemTest, ASecondServicePlacedInASceneDestroysItselfAndKeepsTheRecord) {
    SaveSystem* first = SaveSystem::Instance();
    first->Data().LevelNumber = 4;
    Engine::SceneManager::SetSceneList({"Menu"});
    // The builder places another SaveSystem while the first is alive. After one step the placed
    // object has to be gone, and the first one must still hold level 4.
    Engine::SceneManager::SetBuilder([](Engine::Scene& scene) {
        scene.CreateObject("PlacedSaveSystem")->AddComponent<SaveSystem>();
        return std::string{};
    });
    ASSERT_EQ(Engine::SceneManager::LoadSceneNow("Menu"), "");
    Step(0.02f);
    EXPECT_EQ(Engine::GameObject::Find("PlacedSaveSystem"), nullptr);
    EXPECT_EQ(SaveSystem::Instance(), first);
    EXPECT_EQ(first->Data().LevelNumber, 4);
}

TEST_F(SaveSystemTest, FilesOfTheirOwnAreReadAndWrittenBelowTheDataFolder) {
    EXPECT_EQ(SaveSystem::LoadData("missing.tbx"), std::nullopt);
    EXPECT_FALSE(fs::exists(folder.path() / "missing.tbx")) << "loading creates nothing";

    const Game::Core::SaveJSONSerializer json;
    // The folders one/two do not exist yet, so the write has to create them. Reading back needs
    // the same serializer.
    ASSERT_TRUE(SaveSystem::SaveData(Progressed(), fs::path("one") / "two" / "slot.json", &json));
    EXPECT_EQ(FileBytes(folder.path() / "one/two/slot.json").front(), '{') << "written in the given form";
    EXPECT_EQ(SaveSystem::LoadData("one/two/slot.json", &json), Progressed());

    const fs::path absolute = folder.path() / "elsewhere.tbx";
    ASSERT_TRUE(SaveSystem::SaveData(Progressed(), absolute));
    EXPECT_EQ(SaveSystem::LoadData(absolute), Progressed()) << "an absolute path stays as it is";

    // Named relative to the data folder, this is the file written above by its absolute path. It
    // is emptied but stays in place, and a file that does not exist is not created by clearing it.
    SaveSystem::ClearFileContent("elsewhere.tbx");
    EXPECT_EQ(fs::file_size(absolute), 0u);
    SaveSystem::ClearFileContent("never-written.tbx");
    EXPECT_FALSE(fs::exists(folder.path() / "never-written.tbx"));
}

TEST_F(SaveSystemTest, DeletingReportsWhetherThereWasAFile) {
    WriteFile(folder.path() / "slot.tbx", "x");
    SaveSystem::DeleteSaveFile("slot.tbx");
    EXPECT_FALSE(fs::exists(folder.path() / "slot.tbx"));
    EXPECT_TRUE(LoggedAt(Engine::LogLevel::Warning, "Save file was successfuly deleted"));
    // The second call meets the file already gone, and so takes the error branch.
    SaveSystem::DeleteSaveFile("slot.tbx");
    EXPECT_TRUE(LoggedAt(Engine::LogLevel::Error, "There is no save file to delete"));
}

TEST_F(SaveSystemTest, SaveNamesAreTheTbxFilesOfTheFolderInReverseListingOrder) {
    SaveSystem* system = SaveSystem::Instance();
    // With gameData.tbx from Instance() this makes three matches. "c.tbx.bak" has the extension
    // .bak, and the folder dir.tbx has the right name but is no regular file.
    for (const char* name : {"a.tbx", "b.tbx", "notes.txt", "c.tbx.bak"}) WriteFile(folder.path() / name, "x");
    fs::create_directory(folder.path() / "dir.tbx");
    std::vector<std::string> listed;
    // The order of a directory listing is unspecified, so the expected names come from listing the
    // same folder, not from a fixed list.
    for (auto& entry : fs::directory_iterator(folder.path()))
        if (entry.path().extension() == ".tbx" && entry.is_regular_file())
            listed.push_back(entry.path().filename().string());
    ASSERT_EQ(listed.size(), 3u) << "a.tbx, b.tbx and the save file";
    EXPECT_EQ(system->GetSaveNames(), std::vector<std::string>(listed.rbegin(), listed.rend()));
}

TEST_F(SaveSystemTest, AFailedFirstSaveKeepsThePathAndIsRetriedAtTheNextFocusLoss) {
    SaveSystem* system = nullptr;
    {
        ::Test::FileSizeLimit diskFull(0);
        // With a limit of 0 the file can be opened but its first byte cannot be written. Start-up
        // makes the first attempt and the focus loss the second; both fail for the same cause,
        // hence the single line expected below.
        system = SaveSystem::Instance();
        LoseFocus();
    }
    // The checks stand outside the block because the limit holds for the whole process, output of
    // the test program to a file included.
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(SaveSystem::LastSaveFailed());
    EXPECT_EQ(
        ErrorsSaying("the progress was not saved: cannot write '" + SavePath().string() + "' (write): File too large"),
        1)
        << "the OS reason, said once for the same cause";
    EXPECT_FALSE(LoggedAt(Engine::LogLevel::Error, "Missing current Save path!"));

    system->Data().LevelNumber = 3;
    // No file exists yet, but the service still knows that its first save failed, so this focus
    // loss creates it instead of reporting a missing path.
    LoseFocus();
    ASSERT_TRUE(ReadBack());
    EXPECT_EQ(ReadBack()->LevelNumber, 3);
    EXPECT_FALSE(SaveSystem::LastSaveFailed());
}

TEST_F(SaveSystemTest, AReadOnlySaveIsRefusedNotReplacedAndSaidOncePerFailure) {
    ASSERT_TRUE(SaveSystem::SaveData(Progressed(), "gameData.tbx"));
    // Renaming a new file over an old one asks for rights on the folder, not on the file, so the
    // mode alone would not protect this save. That is why both content and mode are checked after
    // the two attempts.
    fs::permissions(SavePath(), fs::perms(0444));
    const std::string before = FileBytes(SavePath());
    SaveSystem::Instance()->Data().Cash = 1;
    LoseFocus();
    LoseFocus();
    EXPECT_EQ(FileBytes(SavePath()), before);
    EXPECT_EQ(fs::status(SavePath()).permissions(), fs::perms(0444));
    EXPECT_EQ(ErrorsSaying("read-only (mode 0444)"), 1);
    EXPECT_TRUE(SaveSystem::LastSaveFailed());

    fs::permissions(SavePath(), fs::perms(0644));
    // A successful save ends the run of equal failures. The next refusal is therefore news again
    // and raises the count from 1 to 2.
    LoseFocus();
    EXPECT_EQ(ReadBack()->Cash, 1);
    EXPECT_FALSE(SaveSystem::LastSaveFailed());
    fs::permissions(SavePath(), fs::perms(0444));
    LoseFocus();
    EXPECT_EQ(ErrorsSaying("read-only (mode 0444)"), 2) << "a failure after a success is said again";
}

// Things found at the save path or its temporary name: start-up must neither hang nor load them,
// and no write may go through them.
TEST_F(SaveSystemTest, StrangeFilesAtTheSavePathAreNeitherLoadedNorWrittenThrough) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& save)> plant;
        const char* readError;  // logged at start-up, if any
        bool saved;             // whether the next focus loss writes the save file
    };
    // A fifo blocks whoever opens it for reading until a writer comes, so start-up must not simply
    // open it. A folder cannot be replaced by a file, which makes it the one case that stays
    // unsaved. In the last case there is no save at all, hence no read error, only a link waiting
    // under the temporary name.
    const Case cases[] = {
        {"fifo", [](const fs::path& save) { ASSERT_EQ(::mkfifo(save.c_str(), 0644), 0); }, "it is not a regular file",
         true},
        {"oversize",
         [](const fs::path& save) {
             // The temporary stream creates an empty file and closes it at once, ready to be
             // resized.
             std::ofstream{save};
             fs::resize_file(save, Engine::MaxReadFileBytes + 1);  // sparse: costs no disk
         },
         "larger than the 16777216 bytes", true},
        {"folder", [](const fs::path& save) { fs::create_directory(save); }, "it is a folder", false},
        {"linked temporary file",
         [](const fs::path& save) { fs::create_symlink(save.parent_path() / "victim", save.string() + ".tmp"); },
         nullptr, true},
    };
    for (const Case& c : cases) {
        Restart();
        for (auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
        // The link of the last case points here: a write that followed it would overwrite this
        // text.
        WriteFile(folder.path() / "victim", "precious");
        c.plant(SavePath());

        SaveSystem* system = SaveSystem::Instance();
        EXPECT_EQ(system->Data(), SaveData{}) << c.name;
        if (c.readError) {
            EXPECT_TRUE(LoggedAt(Engine::LogLevel::Exception, c.readError)) << c.name;
        }
        system->Data().LevelNumber = 5;
        LoseFocus();
        EXPECT_EQ(FileBytes(folder.path() / "victim"), "precious") << c.name;
        // symlink_status looks at the link itself. A plain exists() follows it and would report a
        // dangling link as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(SavePath().string() + ".tmp"))) << c.name;
        EXPECT_EQ(SaveSystem::LastSaveFailed(), !c.saved) << c.name;
        if (c.saved) {
            ASSERT_TRUE(ReadBack()) << c.name;
            EXPECT_EQ(ReadBack()->LevelNumber, 5) << c.name;
        }
    }
}

namespace {
// While alive, the process has no file descriptor left: every open fails with EMFILE, as in a
// process that leaks them or runs many files at once.
class DescriptorsUsedUp {
public:
    // Lowers the limit first, then fills what is left of it, so that the first failing dup marks
    // the point where no descriptor is free. Descriptor 0 has to be open, or the loop ends before
    // it holds anything.
    DescriptorsUsedUp() {
        ::getrlimit(RLIMIT_NOFILE, &previous_);
        rlimit limited = previous_;
        // At most 256, so the loop stays short even where the process may open very many files.
        // The hard limit is not touched, which lets the destructor raise the soft one again.
        limited.rlim_cur = std::min<rlim_t>(previous_.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &limited);
        for (int fd; (fd = ::dup(0)) >= 0;) held_.push_back(fd);
    }
    ~DescriptorsUsedUp() {
        for (int fd : held_) ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &previous_);
    }

private:
    rlimit previous_{};
    std::vector<int> held_;
};
}  // namespace

TEST_F(SaveSystemTest, ASaveTheSystemFailsToReadIsNeverReplacedAndTheRunSaysSoOnce) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizers test memory through a pipe, which needs the descriptors this test uses up";
#endif
    ASSERT_TRUE(SaveSystem::SaveData(Progressed(), "gameData.tbx"));
    const std::string before = FileBytes(SavePath());
    SaveSystem* system = nullptr;
    {
        DescriptorsUsedUp exhausted;
        // The descriptors run out only around the start-up read; they are free again before the
        // checks, which open files themselves.
        system = SaveSystem::Instance();
    }
    EXPECT_EQ(system->Data(), SaveData{}) << "the run plays on a new record";
    EXPECT_EQ(ErrorsSaying("the save file could not be read (cannot read '" + SavePath().string() +
                           "': Too many open files)"),
              1);
    system->Data().LevelNumber = 1;
    // Reading would work again by now, but the run must go on refusing to write: its record began
    // as a new one and would replace progress it has never seen. A damaged file is different, as
    // that one is copied aside and then overwritten.
    LoseFocus();
    LoseFocus();
    EXPECT_EQ(FileBytes(SavePath()), before) << "the new record is not written over the unread file";
    EXPECT_FALSE(fs::exists(SavePath().string() + ".unreadable")) << "nothing says the file is damaged";
    EXPECT_TRUE(SaveSystem::LastSaveFailed());
    EXPECT_EQ(ErrorsSaying("the progress was not saved: the save file was not read at the start"), 1) << "said once";

    Restart();
    EXPECT_EQ(SaveSystem::Instance()->Data(), Progressed()) << "the next start reads it";
}

TEST_F(SaveSystemTest, EveryUnreadableSaveKeepsItsOwnCopyUpToTheCapAndNoneIsWrittenThroughALink) {
    const fs::path victim = folder.path() / "victim";
    WriteFile(victim, "precious");
    // Takes the third copy's name in advance, pointing at the victim. A copy written to that name
    // would go through the link and destroy "precious".
    fs::create_symlink(victim, SavePath().string() + ".unreadable.3");  // planted
    std::vector<std::string> garbage;
    // Two rounds more than there are slots, so the case of no free slot is reached. Each start
    // alone makes the copy; no focus loss is needed.
    for (int i = 0; i < Engine::MaxUnreadableCopies + 2; ++i) {
        Restart();
        garbage.push_back("broken save number " + std::to_string(i));
        WriteFile(SavePath(), garbage.back());
        SaveSystem::Instance();
    }
    EXPECT_EQ(FileBytes(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(SavePath().string() + ".unreadable.3")) << "the link is left as it is, and skipped";
    // Slots 1, 2, 4.. cap hold the saves in order; the last slot holds the newest.
    std::vector<std::string> kept;
    for (int n = 1; n <= Engine::MaxUnreadableCopies; ++n)
        if (n != 3) kept.push_back(FileBytes(Engine::UnreadableCopyPath(SavePath(), n)));
    // Slot 3 is lost to the link, so the first cap - 2 saves fill the slots before the last, and
    // each later one goes to the last slot. If the cap were 5, there would be seven saves: 0, 1
    // and 2 in slots 1, 2 and 4, then 3 to 6 in turn in slot 5, which ends up with 6.
    std::vector<std::string> expected(garbage.begin(), garbage.begin() + Engine::MaxUnreadableCopies - 2);
    expected.push_back(garbage.back());
    EXPECT_EQ(kept, expected) << "the oldest are never overwritten";
    EXPECT_FALSE(fs::exists(Engine::UnreadableCopyPath(SavePath(), Engine::MaxUnreadableCopies + 1)));
}

TEST_F(SaveSystemTest, AHugeSparseSaveIsCopiedOnlyUpToTheReadLimit) {
    {
        std::ofstream out(SavePath(), std::ios::binary);
        out << "head of a huge file";
    }
    // The wide type matters: 2 << 30 is 2147483648, one more than a 32-bit int can hold. The
    // stream above is closed by its block, so the text is on disk before the file grows.
    fs::resize_file(SavePath(), std::uintmax_t{2} << 30);  // 2 GiB, sparse
    SaveSystem::Instance();
    const fs::path copy = SavePath().string() + ".unreadable";
    EXPECT_EQ(fs::file_size(copy), Engine::MaxReadFileBytes);
    // The text is 19 characters long; what follows it in the copy is the zero filling of the
    // sparse file.
    EXPECT_EQ(FileBytes(copy).substr(0, 19), "head of a huge file");
    EXPECT_TRUE(LoggedAt(Engine::LogLevel::Warning, "cut to its first 16777216 of 2147483648 bytes"));
}

// Values the reader takes (they fit the file's types) but the game cannot use.
TEST_F(SaveSystemTest, ValuesTheGameCannotUseAreMendedOnReadAndSaidOnce) {
    SaveData odd = Progressed();
    odd.LevelNumber = -2147483647;  // one flipped bit of level 1
    odd.Cash = 2147483647;
    odd.UpgradeLevels[Game::MirkUpgradeTypes::Armor] = 2147483647;
    odd.UpgradeLevels[Game::MirkUpgradeTypes::Intimidation] = -4;
    // Written as given: the limits are applied when the service reads the record, not when it is
    // saved.
    ASSERT_TRUE(SaveSystem::SaveData(odd, "gameData.tbx"));
    const SaveData& read = SaveSystem::Instance()->Data();
    EXPECT_EQ(read.LevelNumber, 0);
    EXPECT_EQ(read.Cash, Game::MaxCash);
    EXPECT_EQ(*read.UpgradeLevels.Find(Game::MirkUpgradeTypes::Armor), Game::MaxUpgradeLevel);
    // A level within the limits passes unchanged, and the warning below does not list it.
    EXPECT_EQ(*read.UpgradeLevels.Find(Game::MirkUpgradeTypes::Speed), 3);
    EXPECT_EQ(*read.UpgradeLevels.Find(Game::MirkUpgradeTypes::Intimidation), 0);
    // All changes of one read go into a single warning, in member order, each as old value -> new
    // value.
    EXPECT_TRUE(LoggedAt(Engine::LogLevel::Warning,
                         "LevelNumber: -2147483647 -> 0, Cash: 2147483647 -> 999999999, "
                         "UpgradeLevels[Armor]: 2147483647 -> 9999, UpgradeLevels[Intimidation]: -4 -> 0"));
    EXPECT_EQ(Game::AddCash(Game::MaxCash, 190), Game::MaxCash) << "a kill on full cash does not wrap";
    EXPECT_EQ(Game::AddCash(5, -2147483648LL), 0);
}

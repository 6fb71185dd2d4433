/*
 * Holds the player's record in memory, loads it when the object awakes and writes it when the
 * application loses focus. LoadData has to run first, since it sets the path, the record and the
 * failure state that SaveData consults. SaveData checks whether writing is allowed, lets the
 * OnDataSave listeners run and leaves the write to WriteRecord. The overloads that take a path
 * work on other files in the same folder and leave the held record alone.
 */
#include "game/save/SaveSystem.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/UnreadableCopies.h"
#include "game/save/SaveBinarySerializer.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveRecordLimits.h"

namespace Game::Core {

// One serializer, made at the first call; it also stands in wherever a caller passes a null
// serializer.
const ISaveSerializer& SaveSystem::SaveSerializer() {
    static const SaveBinarySerializer serializer;
    return serializer;
}

std::filesystem::path SaveSystem::PathToFiles() { return Engine::Application::persistentDataPath(); }

void SaveSystem::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "_verboseLogging", _verboseLogging); }

void SaveSystem::Verbose(std::string_view message) const {
    if (_verboseLogging) Engine::Log::Info(message);
}

void SaveSystem::Awake() {
    MonoSingleton::Awake();
    // With this flag set after the base's Awake, the object neither loads nor creates a save file.
    if (_awakeDestroyObj) return;
    LoadData();
    Engine::DontDestroyOnLoad(gameObject());
}

namespace {
// The pause comes only between attempts, so three failures cost at most two waits, about 100 ms,
// on the calling thread.
constexpr int kReadAttempts = 3;
constexpr auto kReadRetryDelay = std::chrono::milliseconds(50);
}  // namespace

// Resets the failure state, then picks one of four outcomes: no file, a new record is written at
// once; a system failure, a new record is used and saving is blocked; unreadable content, a new
// record is used and saving stays possible; a good file, its record is taken and mended.
void SaveSystem::LoadData() {
    _savePath = PathToFiles() / FileName;
    _lastSaveFailed = false;
    _reportedFailure.clear();
    _unreadFailure.clear();
    Verbose("save path: " + _savePath.string());
    std::string bytes, error;
    Engine::ReadFailure failure = Engine::ReadFailure::None;
    // A failure of the system rather than of the file (no descriptors left, an I/O error, an
    // interrupted call) may pass: it is tried again before the game plays on without the file.
    for (int attempt = 1; attempt <= kReadAttempts; ++attempt) {
        // Only a system failure is retried; success or another kind of failure ends the loop, as
        // waiting would not help there.
        if (Engine::ReadFile(_savePath.string(), bytes, error, Engine::MaxReadFileBytes, &failure) ||
            failure != Engine::ReadFailure::System)
            break;
        if (attempt < kReadAttempts) std::this_thread::sleep_for(kReadRetryDelay);
    }
    if (failure == Engine::ReadFailure::Missing) {
        Verbose("New save was created! No save file was found.");
        _data = Game::SaveData{};
        // Writes directly because SaveData would refuse a path with no file behind it. If this
        // write fails, _lastSaveFailed is set and lets later saves try again.
        WriteRecord();
        return;
    }
    _data = Game::SaveData{};
    if (failure == Engine::ReadFailure::System) {
        // The file may hold the player's progress: it is not written over until a later start reads it.
        _unreadFailure = error;
        Engine::Log::Error(
            "the save file could not be read ({}); this run plays on a new record and leaves the file as it is", error);
        return;
    }
    Verbose("Found save file -> read data.");
    std::optional<Game::SaveData> loaded;
    if (failure == Engine::ReadFailure::None)
        loaded = SaveSerializer().Deserialize({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                                              _savePath.string());
    else
        Engine::Log::Exception(error);
    // An unreadable file leaves a new record in memory and is replaced at the next save; a copy is
    // kept first, so a damaged or newer-format file is never lost outright.
    if (!loaded) {
        // Something that is no regular file, such as a folder, is not copied.
        if (failure != Engine::ReadFailure::NotRegularFile) Engine::KeepUnreadableCopy(_savePath);
        return;
    }
    _data = *loaded;
    // Mending changes the record in memory; the file keeps its old values until the next save.
    const std::vector<std::string> mends = Game::MendRecord(_data);
    std::string said;
    for (const std::string& mend : mends) said += (said.empty() ? "" : ", ") + mend;
    if (!said.empty())
        Engine::Log::Warning("the save file {} held values the game cannot use; they were mended: {}",
                             _savePath.string(), said);
}

void SaveSystem::SaveData() {
    // A non-empty _unreadFailure blocks each save until LoadData clears it. The text is compared
    // with the last report, so repeated focus losses log it once.
    if (!_unreadFailure.empty()) {
        _lastSaveFailed = true;
        const std::string said = "the progress was not saved: the save file was not read at the start (" +
                                 _unreadFailure + "), so it is kept as it is until a later start reads it";
        if (said != _reportedFailure) Engine::Log::Error("{}", said);
        _reportedFailure = said;
        return;
    }
    std::error_code error;
    // The path is empty until LoadData has run. If the existence check itself fails, the file does
    // not count as gone and the write is still tried.
    const bool gone = _savePath.empty() || (!std::filesystem::exists(_savePath, error) && !error);
    // A file that the last, failed write never created is retried; one deleted from outside stays
    // deleted.
    if (gone && !_lastSaveFailed) {
        Engine::Log::Error("Missing current Save path!");
        return;
    }
    // Runs before the write, so changes that listeners make to _data still reach the file.
    OnDataSave.Invoke(_data);
    WriteRecord();
}

// Returns nothing; the outcome is left in _lastSaveFailed and _reportedFailure. Clearing the
// latter on success means the same cause is logged again if it comes back later.
void SaveSystem::WriteRecord() {
    std::string error;
    if (WriteSaveFile(SaveSerializer(), _data, _savePath, error)) {
        if (_lastSaveFailed)
            Engine::Log::Warning("the save file {} was written again after the earlier failure", _savePath.string());
        _lastSaveFailed = false;
        _reportedFailure.clear();
        return;
    }
    _lastSaveFailed = true;
    // A save is tried at every focus loss; the same cause is said once, a new one again.
    if (error == _reportedFailure) return;
    Engine::Log::Error("the progress was not saved: {}", error);
    _reportedFailure = std::move(error);
}

// False when there is no instance, which is checked first so that Instance() is not called without
// one.
bool SaveSystem::LastSaveFailed() { return HasInstance() && Instance()->_lastSaveFailed; }

void SaveSystem::OnApplicationFocus(bool focus) {
    if (focus) return;
    Verbose("data was saved");
    SaveData();
}

// A missing file gives nullopt without a log entry, while ReadSaveFile logs other failures. An
// absolute filePath replaces the folder, as the path operator / does.
std::optional<Game::SaveData> SaveSystem::LoadData(const std::filesystem::path& filePath,
                                                   const ISaveSerializer* serializer) {
    const std::filesystem::path path = PathToFiles() / filePath;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    return ReadSaveFile(serializer ? *serializer : SaveSerializer(), path);
}

bool SaveSystem::SaveData(const Game::SaveData& data, const std::filesystem::path& filePath,
                          const ISaveSerializer* serializer) {
    std::string error;
    if (WriteSaveFile(serializer ? *serializer : SaveSerializer(), data, PathToFiles() / filePath, error)) return true;
    // WriteSaveFile only hands back the reason, so it is logged here.
    Engine::Log::Exception(error);
    return false;
}

void SaveSystem::ClearFileContent(const std::filesystem::path& pathToFile) {
    const std::filesystem::path path = PathToFiles() / pathToFile;
    std::error_code error;
    // A missing file is left missing and is no error; an existing one stays in place with length
    // 0.
    if (!std::filesystem::exists(path, error)) return;
    std::filesystem::resize_file(path, 0, error);
    if (error) Engine::Log::Exception("cannot clear {}: {}", path.string(), error.message());
}

void SaveSystem::DeleteSaveFile(const std::filesystem::path& filePath) {
    const std::filesystem::path path = PathToFiles() / filePath;
    std::error_code error;
    // Also turns away folders, which remove would delete if they were empty.
    if (!std::filesystem::is_regular_file(path, error)) {
        Engine::Log::Error("There is no save file to delete");
        return;
    }
    if (!std::filesystem::remove(path, error)) {
        Engine::Log::Exception("cannot delete {}: {}", path.string(), error.message());
        return;
    }
    Engine::Log::Warning("Save file was successfuly deleted");
}

std::vector<std::string> SaveSystem::GetSaveNames() const {
    std::vector<std::string> names;
    std::error_code error;
    // The error-code forms of the iterator keep a missing or unreadable folder from throwing: the
    // loop ends and the names found so far are returned. An error from is_regular_file ends it
    // too.
    for (auto it = std::filesystem::directory_iterator(PathToFiles(), error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        if (it->path().extension() == ".tbx" && it->is_regular_file(error))
            names.push_back(it->path().filename().string());
    // Reverses the directory's own order, which the standard leaves unspecified, so callers cannot
    // take the list as sorted.
    std::reverse(names.begin(), names.end());
    return names;
}

}  // namespace Game::Core

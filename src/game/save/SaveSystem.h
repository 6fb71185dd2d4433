#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/helpers/MonoSingleton.h"
#include "game/save/ISaveSerializer.h"
#include "game/save/SaveData.h"

namespace Game::Core {

// Owns the player's record for the whole run: loads the save file when first asked for and writes it
// back whenever the app loses focus. Nobody else touches the file.
class SaveSystem final : public MonoSingleton<SaveSystem> {
    VELMORA_COMPONENT(SaveSystem)
public:
    // Raised with the record just before the save file is written.
    static inline Engine::Event<Game::SaveData&> OnDataSave{"SaveSystem.OnDataSave"};
    static constexpr std::string_view FileName = "gameData.tbx";
    static constexpr std::string_view SaveDataBackupFolderName = "backup gdata ";

    Game::SaveData& Data() { return _data; }
    // The persistent data folder; relative paths given below are taken from here.
    static std::filesystem::path PathToFiles();

    // Reads the save file, or creates it holding a new record. Values out of the game's range are
    // mended (and said). A file the system failed to read, again and again, is left alone for the run.
    void LoadData();
    // Writes the record over the save file; writes nothing when the file was deleted from outside or
    // could not be read at the start, but retries one that the last failed write never created.
    void SaveData();
    // Whether the latest write of the save file failed, so the record in memory has not reached
    // the disk (false without a live service). A run can end with an error status on it.
    static bool LastSaveFailed();

    // A record from a file of its own; empty when the file does not exist (nothing is created) or
    // cannot be read. The binary form unless another serializer is given.
    static std::optional<Game::SaveData> LoadData(const std::filesystem::path& filePath,
                                                  const ISaveSerializer* serializer = nullptr);
    // Replaces the file's content, creating missing folders; false when it could not be written.
    static bool SaveData(const Game::SaveData& data, const std::filesystem::path& filePath,
                         const ISaveSerializer* serializer = nullptr);
    static void ClearFileContent(const std::filesystem::path& pathToFile);
    static void DeleteSaveFile(const std::filesystem::path& filePath);
    // The "*.tbx" files directly in the data folder, last listed first.
    std::vector<std::string> GetSaveNames() const;

    void OnApplicationFocus(bool focus) override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    static const ISaveSerializer& SaveSerializer();
    void Verbose(std::string_view message) const;
    void WriteRecord();

    bool _verboseLogging = false;
    Game::SaveData _data;
    std::filesystem::path _savePath;
    bool _lastSaveFailed = false;
    std::string _reportedFailure;  // the cause already said, so a repeated failure stays quiet
    std::string _unreadFailure;    // why the file could not be read at the start; empty once read or new
};

}  // namespace Game::Core

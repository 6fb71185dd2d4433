#include "game/save/VersionValidator.h"

#include <algorithm>

#include "game/save/SaveJSONSerializer.h"
#include "game/save/SaveSystem.h"

namespace Game::Core {

namespace {
// The version string comes from the save file: it must not be able to name a path outside the
// backup folder.
std::string BackupFileName(std::string version) {
    std::replace_if(version.begin(), version.end(), [](char c) { return c == '/' || c == '\\' || (c >= 0 && c < ' '); }, '_');
    return version + " " + std::string(SaveSystem::FileName);
}
}  // namespace

VersionValidator::VersionValidator(Game::SaveData& currentSave, std::string runningVersion)
    : _curSave(currentSave), _runningVersion(std::move(runningVersion)) {
    if (_curSave.GameVersion != _runningVersion) OnVersionUpdated();
}

void VersionValidator::OnVersionUpdated() {
    _newVersion = true;
    BackupOldSave();
    _curSave.GameVersion = _runningVersion;
}

void VersionValidator::BackupOldSave() const {
    if (_curSave.GameVersion == _runningVersion || _curSave.GameVersion.empty()) return;
    const SaveJSONSerializer json;
    SaveSystem::SaveData(_curSave,
                         SaveSystem::PathToFiles() / SaveSystem::SaveDataBackupFolderName / BackupFileName(_curSave.GameVersion),
                         &json);
}

}  // namespace Game::Core

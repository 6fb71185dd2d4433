#include "game/save/VersionValidator.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "game/save/SaveJSONSerializer.h"
#include "game/save/SaveSystem.h"

namespace Game::Core {

namespace {
// Leaves room in a file name (255 bytes) for the save file's name and a temporary file's suffix.
constexpr std::size_t MaxVersionInName = 200;

std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The version string comes from the save file: it must not be able to name a path outside the
// backup folder, nor be too long to be a file name. A long one is cut on a character boundary and
// told apart from others by a hash of the whole string, so each version keeps a name of its own.
std::string BackupFileName(const std::string& version) {
    std::string name = version;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || (c >= 0 && c < ' '); }, '_');
    if (name.size() > MaxVersionInName) {
        std::size_t cut = MaxVersionInName - 17;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name = fmt::format("{}~{:016x}", name.substr(0, cut), Fnv1a(version));
    }
    return name + " " + std::string(SaveSystem::FileName);
}
}  // namespace

VersionValidator::VersionValidator(Game::SaveData& currentSave, std::string runningVersion)
    : _curSave(currentSave), _runningVersion(std::move(runningVersion)) {
    if (_curSave.GameVersion != _runningVersion) OnVersionUpdated();
}

void VersionValidator::OnVersionUpdated() {
    _newVersion = true;
    // Stamped without a backup, the old record would never be backed up: the next start tries again.
    if (!BackupOldSave()) {
        Engine::Log::Error("the save of version {} keeps its version until it is backed up", _curSave.GameVersion);
        return;
    }
    _curSave.GameVersion = _runningVersion;
}

bool VersionValidator::BackupOldSave() const {
    if (_curSave.GameVersion == _runningVersion || _curSave.GameVersion.empty()) return true;
    const SaveJSONSerializer json;
    return SaveSystem::SaveData(
        _curSave,
        SaveSystem::PathToFiles() / SaveSystem::SaveDataBackupFolderName / BackupFileName(_curSave.GameVersion), &json);
}

}  // namespace Game::Core

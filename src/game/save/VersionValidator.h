#pragma once
#include <string>

#include "engine/platform/Application.h"
#include "game/save/SaveData.h"

namespace Game::Core {

// Checked once at start-up: a record last written by another app version is stamped with the running
// one, after a JSON copy of it, as it was, went into the backup folder under the old version's name.
// While that copy cannot be written the record keeps its old version.
class VersionValidator {
public:
    explicit VersionValidator(Game::SaveData& currentSave, std::string runningVersion = Engine::Application::version());

    // Whether this run found a version change (a new record counts as one).
    static bool NewVersion() { return _newVersion; }

private:
    void OnVersionUpdated();
    bool BackupOldSave() const;  // false when a backup was due and could not be written

    Game::SaveData& _curSave;
    std::string _runningVersion;
    static inline bool _newVersion = false;
};

}  // namespace Game::Core

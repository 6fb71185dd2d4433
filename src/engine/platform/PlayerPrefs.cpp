/*
 * Keeps integer preferences in memory and mirrors them to a JSON file. Each access goes through
 * Loaded, which reads the file on first use; changes only set a dirty flag, and Save writes the
 * whole map when that flag is set.
 */
#include "engine/platform/PlayerPrefs.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace Engine {
namespace {
struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, int> values;
};
PrefsState& S() {
    static PrefsState s;
    return s;
}

void Load() {
    auto& s = S();
    // Set before reading, so a missing or damaged file is tried once and not again on every
    // access.
    s.loaded = true;
    s.values.clear();
    const std::string path = PlayerPrefs::FilePath();
    std::string text, error;
    if (!std::filesystem::exists(path)) return;  // first run
    if (!ReadFile(path, text, error)) {
        Log::Warning("{}; starting with no preferences", error);
        return;
    }
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("preferences file '{}' is corrupt; starting with no preferences", path);
        return;
    }
    for (auto& [key, value] : doc.items()) {
        // The value is range-checked as a wide integer before narrowing: 3000000000 is above the
        // 32-bit limit, so its key is skipped with a warning and the others still load.
        if (value.is_number_integer() && value.get<long long>() >= INT32_MIN && value.get<long long>() <= INT32_MAX)
            s.values[key] = value.get<int>();
        else
            Log::Warning("preferences file '{}': key '{}' is not an integer; ignored", path, key);
    }
}

PrefsState& Loaded() {
    if (!S().loaded) Load();
    return S();
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& v = Loaded().values;
    auto it = v.find(key);
    return it == v.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    auto& s = Loaded();
    auto [it, added] = s.values.try_emplace(key, value);
    // Storing the value a key already has does not mark the store dirty, so Save has nothing to
    // write.
    if (added || it->second != value) s.dirty = true;
    it->second = value;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (Loaded().values.erase(key)) S().dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& s = Loaded();
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

// Written to a temporary file, flushed to disk and renamed over the old one, so a crash
// mid-write leaves the previous file whole.
bool PlayerPrefs::Save() {
    auto& s = Loaded();
    // An unchanged store counts as success without touching the disk, so calling Save at every
    // focus loss is cheap.
    if (!s.dirty) return true;
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : s.values) doc[key] = value;
    std::string error;
    if (!WriteFileAtomic(FilePath(), doc.dump(2) + "\n", error)) {
        Log::Error("{}", error);
        return false;
    }
    // Cleared only after the write succeeded; after a failure the flag stays set and the next Save
    // tries again.
    s.dirty = false;
    return true;
}

std::string PlayerPrefs::FilePath() { return (std::filesystem::path(Application::persistentDataPath()) / "prefs.json").string(); }

// Changes not yet saved are lost, so call Save first if they matter.
void PlayerPrefs::Unload() { S() = PrefsState{}; }

namespace {
// Read again from the next run's data folder; Platform::Shutdown has saved them.
const ClassState kClassState{&PlayerPrefs::Unload};
}  // namespace

}  // namespace Engine

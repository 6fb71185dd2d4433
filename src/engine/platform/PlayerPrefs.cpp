/*
 * Keeps integer preferences in memory and mirrors them to a JSON file. Each access goes through
 * Loaded, which reads the file on first use; changes only mark the state dirty, and Save writes
 * the whole document when it is. Entries that are not 32-bit integers are carried along and
 * written back. A file the system failed to read blocks saving until the state is unloaded, so its
 * contents are not replaced by an empty store.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/UnreadableCopies.h"

namespace Engine {
namespace {
struct PrefsState {
    bool loaded = false;
    bool dirty = false;
    // The file could not be read for a reason of the system's: it is not written over this run.
    std::string unread;
    bool unreadSaid = false;
    std::map<std::string, int> values;
    // Entries this build does not read (other types, values out of range): written back as found.
    std::map<std::string, nlohmann::json> kept;
};
PrefsState& S() {
    static PrefsState s;
    return s;
}

// Unsigned values are tested first because is_number_integer is true for them too, and a huge one
// would wrap when read as int64: 18446744073709551615 would pass as -1. 2147483648 is one past the
// range and gives nullopt, as does 1.0, which is parsed as a float.
std::optional<int> IntegerOf(const nlohmann::json& value) {
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= INT32_MAX ? std::optional(static_cast<int>(value.get<std::uint64_t>()))
                                                       : std::nullopt;
    if (value.is_number_integer() && value.get<std::int64_t>() >= INT32_MIN && value.get<std::int64_t>() <= INT32_MAX)
        return static_cast<int>(value.get<std::int64_t>());
    return std::nullopt;
}

void Load() {
    auto& s = S();
    s = PrefsState{};
    // Set before reading, so a failed load counts as loaded and is not tried again on every
    // access.
    s.loaded = true;
    const std::string path = PlayerPrefs::FilePath();
    std::string text, error;
    ReadFailure failure = ReadFailure::None;
    if (!ReadFile(path, text, error, MaxReadFileBytes, &failure)) {
        if (failure == ReadFailure::Missing) return;  // first run
        if (failure == ReadFailure::System) {
            // A non-empty text here is what makes Save refuse to write.
            s.unread = error;
            Log::Warning("{}; starting with no preferences, and the file is left as it is", error);
            return;
        }
        Log::Warning("{}; starting with no preferences", error);
        if (failure == ReadFailure::TooLarge) KeepUnreadableCopy(path);
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value instead of throwing.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Warning("preferences file '{}' is corrupt; starting with no preferences", path);
        // The next Save that has changes will replace the file, so its contents are copied aside
        // now.
        KeepUnreadableCopy(path);
        return;
    }
    for (auto& [key, value] : doc.items()) {
        if (std::optional<int> integer = IntegerOf(value)) {
            s.values[key] = *integer;
            continue;
        }
        Log::Warning("preferences file '{}': key '{}' is not an integer of 32 bits; ignored, and kept in the file",
                     path, key);
        s.kept[key] = value;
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
    // The new integer replaces an entry kept as found, so a key is never in both maps.
    if (s.kept.erase(key)) s.dirty = true;
    auto [it, added] = s.values.try_emplace(key, value);
    // try_emplace leaves an existing value alone, so the old one can still be compared here;
    // setting an equal value causes no write.
    if (added || it->second != value) s.dirty = true;
    it->second = value;
}

bool PlayerPrefs::HasKey(const std::string& key) { return Loaded().values.count(key) != 0; }

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = Loaded();
    // The sum runs both erases, where || would skip the second after a hit in the first.
    if (s.values.erase(key) + s.kept.erase(key)) s.dirty = true;
}

// Written to a temporary file, flushed to disk and renamed over the old one, so a crash
// mid-write leaves the previous file whole.
bool PlayerPrefs::Save() {
    auto& s = Loaded();
    if (!s.dirty) return true;
    if (!s.unread.empty()) {
        // Logged once per load, though every Save with changes keeps returning false.
        if (!std::exchange(s.unreadSaid, true))
            Log::Error("preferences not saved: the file was not read at the start ({})", s.unread);
        return false;
    }
    nlohmann::json doc = nlohmann::json::object();
    for (auto& [key, value] : s.kept) doc[key] = value;
    for (auto& [key, value] : s.values) doc[key] = value;
    std::string error;
    if (!WriteFileAtomic(FilePath(), doc.dump(2) + "\n", error)) {
        Log::Error("{}", error);
        // The state stays dirty, so a later Save tries again.
        return false;
    }
    s.dirty = false;
    return true;
}

std::string PlayerPrefs::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "prefs.json").string();
}

// Changes not yet saved are dropped.
void PlayerPrefs::Unload() { S() = PrefsState{}; }

namespace {
// Read again from the next run's data folder; Platform::Shutdown has saved them.
const ClassState kClassState{&PlayerPrefs::Unload};
}  // namespace

}  // namespace Engine

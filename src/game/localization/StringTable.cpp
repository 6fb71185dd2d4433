/*
 * Loads the game's texts from a JSON file on the first lookup and hands them out by key. Find
 * loads the table when needed and searches it, Translate builds on Find, and SelectText picks the
 * language and expands line breaks. All of them but SelectText share one table state, which is
 * emptied between runs.
 */
#include "game/localization/StringTable.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "game/localization/Language.h"

namespace Localization {
namespace {
// The transparent comparators let both containers be searched with a string_view without first
// building a string.
struct TableState {
    bool loaded = false;
    std::map<std::string, LocalizedTexts, std::less<>> entries;
    std::set<std::string, std::less<>> reportedMissing;
};
// Built on the first call, so it exists even if another static object asks for it during start-up.
TableState& S() {
    static TableState s;
    return s;
}
// Read again in the next run, whose assets folder may differ.
const Engine::ClassState kClassState{[] { S() = TableState{}; }};

// A bad entry is left out with an error naming it; the rest of the table still loads.
bool ReadEntry(const std::string& key, const nlohmann::json& value, LocalizedTexts& out) {
    const std::string where = Engine::Assets::DisplayName(StringTable::kPath) + ": '" + key + "'";
    if (!value.is_object()) {
        Engine::Log::Error("{}: expected an object of texts by language, got {}", where, value.type_name());
        return false;
    }
    for (const auto& [lang, text] : value.items()) {
        // An unknown language code rejects the whole entry, so a mistyped code is reported instead
        // of quietly showing English.
        std::string* slot = lang == "en" ? &out.en : lang == "ru" ? &out.ru : lang == "tr" ? &out.tr : nullptr;
        if (!slot) {
            Engine::Log::Error("{}: unknown language '{}' (expected en, ru or tr)", where, lang);
            return false;
        }
        if (!text.is_string()) {
            Engine::Log::Error("{}.{}: expected a string, got {}", where, lang, text.type_name());
            return false;
        }
        *slot = text.get<std::string>();
    }
    if (out.en.empty()) {
        Engine::Log::Error("{}: no English text (\"en\"), which every other language falls back to", where);
        return false;
    }
    return true;
}

void Load() {
    auto& s = S();
    // Set before reading, so a file that fails to load is tried and logged once, not at each
    // lookup; the table then stays empty for the run.
    s.loaded = true;
    nlohmann::json doc;
    std::string error;
    if (!Engine::Assets::ReadJson(StringTable::kPath, doc, error)) {
        Engine::Log::Error("{}", error);
        return;
    }
    if (!doc.is_object()) {
        Engine::Log::Error("{}: expected an object of entries by key", Engine::Assets::DisplayName(StringTable::kPath));
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        LocalizedTexts texts;
        // A rejected entry may be partly filled, so it is dropped here and its key counts as
        // unknown.
        if (ReadEntry(key, value, texts)) s.entries.emplace(key, std::move(texts));
    }
}
}  // namespace

const LocalizedTexts* StringTable::Find(std::string_view key) {
    auto& s = S();
    if (!s.loaded) Load();
    // The pointer leads into the map itself and holds until the state is reset for the next run;
    // callers must not keep it longer.
    if (auto it = s.entries.find(key); it != s.entries.end()) return &it->second;
    // The insertion succeeds only the first time a key is missed, which keeps a label that asks
    // repeatedly from flooding the log.
    if (s.reportedMissing.emplace(key).second)
        Engine::Log::Error("{}: no text with the key '{}'", Engine::Assets::DisplayName(kPath), key);
    return nullptr;
}

std::string StringTable::Translate(std::string_view key) {
    const LocalizedTexts* texts = Find(key);
    return texts ? SelectText(*texts, Language::Lang()) : std::string(key);
}

std::string SelectText(const LocalizedTexts& texts, const std::string& lang) {
    // An empty Russian or Turkish text, an unknown code and an empty code all end at English.
    const std::string& chosen = lang == "ru" && !texts.ru.empty()   ? texts.ru
                                : lang == "tr" && !texts.tr.empty() ? texts.tr
                                                                    : texts.en;
    std::string out;
    out.reserve(chosen.size());
    for (size_t i = 0; i < chosen.size(); ++i) {
        // The four characters a, backslash, n, b become three: a, a line break, b. A backslash at
        // the very end has no partner and is copied as it is.
        if (chosen[i] == '\\' && i + 1 < chosen.size() && chosen[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += chosen[i];
        }
    }
    return out;
}

}  // namespace Localization

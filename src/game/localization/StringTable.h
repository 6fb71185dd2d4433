#pragma once
#include <string>
#include <string_view>

namespace Localization {

// One entry of the string table: its text in each language; an empty text falls back to English.
struct LocalizedTexts {
    std::string en, ru, tr;
};

// The game's texts by key, from assets/localization/strings.json ({"key": {"en", "ru", "tr"}}),
// read on first use and kept for the run.
class StringTable {
public:
    static constexpr const char* kPath = "localization/strings.json";

    // Null when the key is unknown or the table cannot be read (both logged, once per key).
    static const LocalizedTexts* Find(std::string_view key);
    // The key's text in the current language (see LocalizedLabel); the key itself when unknown.
    static std::string Translate(std::string_view key);
};

// The text for `lang` ("en", "ru", "tr", or empty before the language is known) with every
// backslash-n turned into a line break.
std::string SelectText(const LocalizedTexts& texts, const std::string& lang);

}  // namespace Localization

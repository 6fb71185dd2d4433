/*
 * Drives the language choice, the label texts and the shipped string table through the engine
 * fixture. Locale variables are set first, then a Language component is created and stepped once
 * so that it starts, and labels made after that take their text as they wake. The language is
 * shared static state, which is why the order of locale, start and label matters in each test. Two
 * tests work on data instead: one walks the shipped scene and template JSON and checks it against
 * the table, the other writes a small broken table to a temporary folder and reads it through the
 * normal path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/ui/Text.h"
#include "game/localization/Language.h"
#include "game/localization/LocalizedLabel.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"

using Localization::Language;
using Localization::LocalizedLabel;
using Localization::LocalizedTexts;

namespace {

// The locale variables a test sets; every one not named is unset.
struct Locale {
    std::optional<std::string> language, lcAll, lcMessages, lang;
};

class LocalizationTest : public Test::EngineFixture {
protected:
    void UseLocale(const Locale& l) {
        // Destroys the guards of an earlier call before new ones are made for the same variables;
        // otherwise an old guard could still act on a variable after its successor had set it.
        env.clear();
        // The pairs hold pointers into the argument, so no string is copied here; they are used
        // only while this call runs.
        const std::pair<const char*, const std::optional<std::string>*> vars[] = {
            {"LANGUAGE", &l.language}, {"LC_ALL", &l.lcAll}, {"LC_MESSAGES", &l.lcMessages}, {"LANG", &l.lang}};
        for (auto [name, value] : vars) env.push_back(std::make_unique<::Test::ScopedEnv>(name, *value));
    }
    // Call it after UseLocale: the locale is read when the component starts, not when a label asks
    // for its text. It can be called again within a test, and the new component picks the language
    // afresh.
    void StartLanguage() {
        {
            // The inner scope ends the batch before the step, so the component is already awake
            // when the frame starts it.
            Engine::CreationBatch batch;
            Engine::GameObject::Create("Language")->AddComponent<Language>();
        }
        Step(0.02f);
    }
    // A label object: a Text and a LocalizedLabel showing `key`.
    Engine::Text& MakeLabel(const std::string& key) {
        // The batch lasts until the function returns, so the label wakes only after its key is
        // set. The caller can read the finished text at once, without a step.
        Engine::CreationBatch batch;
        Engine::GameObject* go = Engine::GameObject::Create("Label " + key);
        auto* text = go->AddComponent<Engine::Text>();
        go->AddComponent<LocalizedLabel>()->key = key;
        return *text;
    }
    // Keeps the variables set until the next UseLocale or the end of the test.
    std::vector<std::unique_ptr<::Test::ScopedEnv>> env;
};

TEST_F(LocalizationTest, TheSystemLanguagePicksTheLabelsLanguage) {
    struct Case {
        const char* what;
        Locale locale;
        const char* lang;
    };
    // The rows cover direct matches, the mapped languages, the English fallback and precedence. In
    // the last row LANGUAGE is "tr:ru": its first entry gives "tr", although LC_ALL names German
    // and LANG Russian.
    const Case cases[] = {
        {"Russian", {.lang = "ru_RU.UTF-8"}, "ru"},
        {"Turkish", {.lang = "tr_TR.UTF-8"}, "tr"},
        {"Belarusian reads Russian", {.lang = "be_BY.UTF-8"}, "ru"},
        {"German reads English", {.lang = "de_DE.UTF-8"}, "en"},
        {"the C locale", {.lang = "C"}, "en"},
        {"nothing set", {}, "en"},
        {"LC_ALL over LANG", {.lcAll = "tr_TR.UTF-8", .lang = "ru_RU.UTF-8"}, "tr"},
        {"LC_MESSAGES over LANG", {.lcMessages = "ru_RU.UTF-8", .lang = "en_US.UTF-8"}, "ru"},
        {"LANGUAGE over all, its first entry", {.language = "tr:ru", .lcAll = "de_DE.UTF-8", .lang = "ru_RU"}, "tr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseLocale(c.locale);
        StartLanguage();
        EXPECT_EQ(Language::Lang(), c.lang);
        EXPECT_TRUE(LogContains(std::string("Localization set to: ") + c.lang));
    }
}

TEST_F(LocalizationTest, ALabelCreatedBeforeTheLanguageStartsShowsEnglish) {
    UseLocale({.lang = "ru_RU.UTF-8"});
    EXPECT_EQ(Language::Lang(), "");
    Engine::Text* early = nullptr;
    {
        // Created with the language component, so woken before it starts.
        Engine::CreationBatch batch;
        Engine::GameObject::Create("Language")->AddComponent<Language>();
        Engine::GameObject* go = Engine::GameObject::Create("Early");
        early = go->AddComponent<Engine::Text>();
        go->AddComponent<LocalizedLabel>()->key = "menu.play";
    }
    // This frame starts the language. The early label woke while the language was still empty and
    // so fell back to English; the one made below wakes afterwards and gets Russian.
    Step(0.02f);
    EXPECT_EQ(early->text(), "Play");
    EXPECT_EQ(MakeLabel("menu.play").text(), "Играть");
    EXPECT_EQ(early->text(), "Play") << "a label keeps the text it was created with";
}

TEST_F(LocalizationTest, TextsFallBackToEnglishAndBreakLinesAtBackslashN) {
    // The order is English, Russian, Turkish. The doubled backslash puts two characters, a
    // backslash and an n, into the string, and SelectText turns the pair into one line break.
    const LocalizedTexts texts{"Hold\\nand drag", "", "Basılı tut\\nve kaydır"};
    EXPECT_EQ(Localization::SelectText(texts, "tr"), "Basılı tut\nve kaydır");
    EXPECT_EQ(Localization::SelectText(texts, "ru"), "Hold\nand drag") << "no Russian text";
    EXPECT_EQ(Localization::SelectText(texts, ""), "Hold\nand drag") << "language not started";
    EXPECT_EQ(Localization::SelectText({"a\\", "", ""}, "en"), "a\\") << "a lone trailing backslash stays";

    UseLocale({.lang = "tr_TR.UTF-8"});
    StartLanguage();
    Engine::Text& label = MakeLabel("level.holdToMove");
    EXPECT_EQ(label.text(), "Hareket etmek için\nbasılı tut ve kaydır");
    std::vector<Engine::TextRun> runs;
    std::vector<Engine::TextGraphic::Line> lines;
    label.Layout(0, runs, lines);
    // Shows that the break reaches the layout as a real line end and not as two visible
    // characters.
    EXPECT_EQ(lines.size(), 2u);

    // Without a key, the texts given with the label.
    Engine::Text* given = nullptr;
    {
        Engine::CreationBatch batch;
        Engine::GameObject* go = Engine::GameObject::Create("Given");
        given = go->AddComponent<Engine::Text>();
        // No key is set, so the label uses its own fields; the language is still Turkish from the
        // start above.
        auto* localized = go->AddComponent<LocalizedLabel>();
        localized->textEn = "Tap\\nto play";
        localized->textTr = "Oynamak için\\ndokun";
    }
    EXPECT_EQ(given->text(), "Oynamak için\ndokun");
}

// A label's text that reads the same in every language: the game's name, numbers and signs.
bool LanguageNeutral(const std::string& text) {
    // The cast to unsigned char is needed because the character functions are undefined for
    // negative values, which the bytes of UTF-8 letters can be. A text such as "3/10" counts as
    // neutral, "Play" does not, and an empty text is neutral because it has no letter.
    std::string upper;
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper == "VELMORA" ||
           std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Every label of every shipped scene and template takes its text from the table (unless the text
// reads the same in every language), the texts the game-over card shows name entries too, every
// entry has all three texts, and no key is given twice.
TEST_F(LocalizationTest, TheShippedTableCoversEveryLabelInAllThreeLanguages) {
    std::set<std::string> keys;
    std::vector<std::string> unlocalized;
    // A std::function, because the lambda calls itself for the children and a plain auto lambda
    // cannot name itself.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& object,
                                                                              const std::string& where) {
        const std::string path = where + "/" + object.value("name", "?");
        // Stays empty for an object without a text component, which is then not checked at all.
        std::optional<std::string> text;
        bool localized = false;
        for (const nlohmann::json& c : object.value("components", nlohmann::json::array())) {
            const std::string type = c.value("type", "");
            const nlohmann::json fields = c.value("fields", nlohmann::json::object());
            if (type == "Text" || type == "RichText") text = fields.value("text", "");
            if (type == "LocalizedLabel") {
                localized = true;
                // A key is enough here because the table is checked further down. Without one, the
                // label must bring its own Russian and Turkish texts to count as localized.
                if (fields.contains("key"))
                    keys.insert(fields.value("key", ""));
                else
                    localized = !fields.value("textRu", "").empty() && !fields.value("textTr", "").empty();
            }
            if (type == "GameOverScreen")
                for (const char* field : {"reviveReadyText", "reviveNoAdText"})
                    keys.insert(fields.value(field, std::string(field)));
        }
        // Decided after the loop, since the text and its label component may come in either order.
        if (text && !localized && !LanguageNeutral(*text)) unlocalized.push_back(path + " \"" + *text + "\"");
        for (const nlohmann::json& child : object.value("children", nlohmann::json::array())) walk(child, path);
    };
    const std::filesystem::path root = Engine::Assets::Root();
    for (const char* folder : {"scenes", "templates"})
        for (auto& f : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (f.path().extension() != ".json") continue;
            const nlohmann::json file = nlohmann::json::parse(std::ifstream(f.path()));
            const std::string name = f.path().filename().string();
            // A file holds either one root under "object" or a list under "objects"; both are
            // walked, with the file name heading the reported path.
            if (file.contains("object")) walk(file["object"], name);
            for (const nlohmann::json& object : file.value("objects", nlohmann::json::array())) walk(object, name);
        }
    // Without this, a walk that found nothing would let the key loop below pass without checking a
    // single key.
    EXPECT_FALSE(keys.empty());
    EXPECT_EQ(unlocalized, std::vector<std::string>{}) << "labels without a Russian and a Turkish text";

    for (const std::string& key : keys) EXPECT_NE(Localization::StringTable::Find(key), nullptr) << key;
    std::vector<std::string> given;
    // The parsed object keeps one entry per key, so a repeat is visible only while parsing. Depth
    // 1 limits the note to the entry names and leaves out "en", "ru" and "tr" inside them.
    const nlohmann::json::parser_callback_t note = [&](int depth, nlohmann::json::parse_event_t event,
                                                       nlohmann::json& key) {
        if (depth == 1 && event == nlohmann::json::parse_event_t::key) given.push_back(key);
        return true;
    };
    const auto table = nlohmann::json::parse(std::ifstream(root / Localization::StringTable::kPath), note);
    std::sort(given.begin(), given.end());
    // Sorting has put equal keys side by side, so one pass over neighbours finds a repeat.
    EXPECT_EQ(std::adjacent_find(given.begin(), given.end()), given.end()) << "a key given twice";
    for (auto& [key, texts] : table.items())
        for (const char* lang : {"en", "ru", "tr"})
            EXPECT_FALSE(texts.value(lang, "").empty()) << key << " has no " << lang << " text";
    // The message after the expectation is evaluated only on failure, so front() is never called
    // on an empty log.
    EXPECT_TRUE(logLines.empty()) << logLines.front().second;
}

TEST_F(LocalizationTest, ABrokenEntryIsLeftOutWithAnErrorAndAnUnknownKeyShowsItself) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-strings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "localization");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the asset root points to it.
    std::ofstream(dir / "localization/strings.json") << R"({
        "good": {"en": "Play", "tr": "Oyna"},
        "noEnglish": {"ru": "Играть"},
        "german": {"en": "Play", "de": "Spielen"},
        "number": {"en": 3},
        "flat": "Play"
    })";
    Engine::Assets::SetRoot(dir.string());
    UseLocale({.lang = "tr_TR.UTF-8"});
    StartLanguage();

    EXPECT_EQ(MakeLabel("good").text(), "Oyna");
    // A rejected entry is dropped whole: "german" has a valid English text, yet its label shows
    // the key and not "Play".
    for (const char* key : {"noEnglish", "german", "number", "flat"}) EXPECT_EQ(MakeLabel(key).text(), key);
    for (const char* message : {"'noEnglish': no English text", "'german': unknown language 'de'",
                                "'number'.en: expected a string", "'flat': expected an object"})
        EXPECT_TRUE(LogContains(message)) << message;
    MakeLabel("missing");
    MakeLabel("missing");
    int missing = 0;
    // Each matching log line adds one, so the two labels above must leave a single line between
    // them.
    for (auto& [level, line] : logLines) missing += line.find("no text with the key 'missing'") != std::string::npos;
    EXPECT_EQ(missing, 1) << "reported once";
    std::filesystem::remove_all(dir);
}

}  // namespace

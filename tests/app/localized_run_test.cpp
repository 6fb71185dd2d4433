/*
 * Runs the game headless under several system languages and compares the Speed upgrade card's
 * labels in the state dump with the expected texts. CardTexts picks the language through the
 * environment, plays 30 frames and gathers the labels from the dump into a map; the test calls it
 * for a Turkish, a Russian and a German system.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "RunApp.h"
#include "support/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

// The texts the upgrade cards show at the end of a headless run of the game scene on a system in `locale`.
std::map<std::string, std::string> CardTexts(const std::string& locale) {
    const fs::path dir = fs::temp_directory_path() / ("velmora-localized-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // LC_ALL, LC_MESSAGES and LANGUAGE outrank LANG in the usual lookup, so they are unset to let
    // LANG alone decide.
    const ::Test::ScopedEnv all("LC_ALL", std::nullopt), language("LANGUAGE", std::nullopt),
        messages("LC_MESSAGES", std::nullopt), lang("LANG", locale);
    const fs::path dump = dir / "state.json";
    EXPECT_EQ(::Test::RunApp({"--headless", "--scene", "GameScene", "--frames", "30", "--fixed-dt", "0.02",
                              "--dump-state", dump.string(), "--data-dir", (dir / "data").string()}),
              0);
    std::map<std::string, std::string> texts;
    const auto state = nlohmann::json::parse(std::ifstream(dump));
    for (const auto& object : state.at("objects")) {
        const std::string path = object.at("path");
        // The last path segment becomes the key: "UpgradePanel/Cards/Speed/Button/Title" is stored
        // under "Title".
        if (path.starts_with("UpgradePanel/Cards/Speed/Button/") && object.contains("play") &&
            object["play"].contains("Text"))
            texts[path.substr(path.rfind('/') + 1)] = object["play"]["Text"]["text"];
    }
    fs::remove_all(dir);
    return texts;
}

TEST(LocalizedRun, TheStateDumpShowsTheLabelsInTheSystemLanguage) {
    using Texts = std::map<std::string, std::string>;
    EXPECT_EQ(CardTexts("tr_TR.UTF-8"),
              (Texts{{"Title", "Hız"}, {"Level", "Seviye 1"}, {"Effect", "+0.3 m/sn"}, {"Price", "100"}}));
    EXPECT_EQ(CardTexts("ru_RU.UTF-8"),
              (Texts{{"Title", "Скорость"}, {"Level", "Уровень 1"}, {"Effect", "+0.3 м/с"}, {"Price", "100"}}));
    // German expects the English texts, which covers the fallback for a system language without
    // its own labels.
    EXPECT_EQ(CardTexts("de_DE.UTF-8"),
              (Texts{{"Title", "Speed"}, {"Level", "Level 1"}, {"Effect", "+0.3 m/s"}, {"Price", "100"}}));
}

}  // namespace

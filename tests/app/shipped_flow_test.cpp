#include <gtest/gtest.h>

#include "ShippedLevels.h"
#include "app/Registration.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSceneIndex.h"
#include "game/flow/TempDataFolder.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveBinarySerializer.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveSystem.h"
#include "support/EngineFixture.h"

using Engine::SceneManager;
using Game::Core::SaveSystem;

namespace {
class ShippedFlowTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The shipped scenes hold every kind of object the game has.
        App::RegisterAllTypes();
        std::string error;
        ASSERT_TRUE(Engine::SceneLoader::Install(error)) << error;
    }
    std::string Active() const { return SceneManager::GetActiveScene().name(); }
    ::Test::TempDataFolder folder;
};
}  // namespace

TEST_F(ShippedFlowTest, GameSceneEntersTheSavedLevelAndTheLastLevelWrapsToTheFirst) {
    const int last = static_cast<int>(::Test::ShippedLevels().size());
    SaveSystem::Instance()->Data().LevelNumber = last - 1;
    ASSERT_EQ(SceneManager::LoadSceneNow("GameScene"), "");
    Step(0.02f);
    ASSERT_EQ(Active(), "Level" + std::to_string(last));
    ASSERT_NE(GameManager::Settings(), nullptr);
    EXPECT_EQ(GameManager::Settings(), Engine::AssetDatabase::Load<GlobalSettings>("settings/GlobalSettings"));

    GameManager::Instance()->Win();
    LevelManager::LoadNextLevel();
    Step(0.02f);
    EXPECT_EQ(Active(), "Level1");
    EXPECT_EQ(LevelManager::CurrentLevel(), last);

    Engine::Runtime::SendApplicationFocus(false);
    const auto saved = Game::Core::ReadSaveFile(Game::Core::SaveBinarySerializer{}, folder.path() / "gameData.tbx");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LevelNumber, last);
    EXPECT_TRUE(std::none_of(logLines.begin(), logLines.end(), [](auto& l) { return l.first >= Engine::LogLevel::Error; }))
        << logLines.front().second;
}

// The level table of every shipped scene that holds one reaches level scenes only, and every level
// scene of the list is played.
TEST_F(ShippedFlowTest, TheSceneListAndEveryLevelTableAgree) {
    const std::vector<std::string>& scenes = SceneManager::SceneList();
    int tables = 0;
    for (const std::string& name : scenes) {
        nlohmann::json doc;
        std::string error;
        ASSERT_TRUE(Engine::Assets::ReadJson("scenes/" + name + ".json", doc, error)) << error;
        std::vector<const nlohmann::json*> objects;
        for (const auto& object : doc["objects"]) objects.push_back(&object);
        while (!objects.empty()) {
            const nlohmann::json& object = *objects.back();
            objects.pop_back();
            if (auto children = object.find("children"); children != object.end())
                for (const auto& child : *children) objects.push_back(&child);
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                if (component.value("type", "") != "LevelManager") continue;
                ++tables;
                const int start = component["fields"].value("startFromScene", 1);
                const int loop = component["fields"].value("loopFromScene", 1);
                EXPECT_EQ(CheckLevelTable(scenes, start, loop), "") << name;
                for (int i = 0; i < start && i < static_cast<int>(scenes.size()); ++i)
                    EXPECT_FALSE(IsLevelScene(scenes[i])) << name << ": level scene " << scenes[i] << " is never played";
            }
        }
    }
    EXPECT_GE(tables, 2) << "the entry scene and the level scenes hold the table";
}

// The level scenes are Level1, Level2, ... in play order; each loads without an error line, holds guards,
// and opens with the creature outside every cone while the player has not touched yet (guards patrol
// meanwhile).
TEST_F(ShippedFlowTest, EveryLevelLoadsWithGuardsAndOpensWithTheCreatureUnseen) {
    const std::vector<std::string> levels = ::Test::ShippedLevels();
    ASSERT_GE(levels.size(), 20u);
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string& name = levels[i];
        SCOPED_TRACE(name);
        EXPECT_EQ(name, "Level" + std::to_string(i + 1));
        logLines.clear();
        ASSERT_EQ(SceneManager::LoadSceneNow(name), "");
        bool seen = false;
        for (int frame = 0; frame < 150; ++frame) {
            Step(0.02f);
            seen = seen || PlayerController::IsDetected();
        }
        EXPECT_EQ(Active(), name);
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_GE(GameManager::Instance()->EnemyCount(), 3);
        EXPECT_FALSE(seen) << "a cone covers the creature in the first 3 s";
        for (const auto& [level, line] : logLines) EXPECT_LT(level, Engine::LogLevel::Error) << line;
    }
}

TEST_F(ShippedFlowTest, EveryUpgradeLevelCostsMoreThanTheOneBeforeAndIsFelt) {
    const GlobalSettings* settings = Engine::AssetDatabase::Load<GlobalSettings>("settings/GlobalSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->MirkUpgradeSettings, nullptr);
    struct Expected {
        MirkUpgradeTypes type;
        float first, last;
    };
    const Expected expected[] = {{MirkUpgradeTypes::Speed, 5, 8}, {MirkUpgradeTypes::Armor, 100, 300},
                                 {MirkUpgradeTypes::Intimidation, 1, 1.6f}};
    for (const Expected& e : expected) {
        const UpgradeSettings* table = settings->MirkUpgradeSettings->GetUpgradeSettings(e.type);
        ASSERT_NE(table, nullptr) << Engine::EnumName(e.type);
        const auto& rows = table->UpgradeLevels;
        EXPECT_GE(rows.size(), 8u) << Engine::EnumName(e.type);
        EXPECT_FLOAT_EQ(rows.front().Value, e.first) << Engine::EnumName(e.type);
        EXPECT_FLOAT_EQ(rows.back().Value, e.last) << Engine::EnumName(e.type);
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_GT(rows[i].Value, rows[i - 1].Value) << Engine::EnumName(e.type) << " level " << i;
            EXPECT_GT(rows[i].Cost, i == 1 ? 0 : rows[i - 1].Cost) << Engine::EnumName(e.type) << " level " << i;
        }
    }
}

// A lost level loads again with the level number kept; a won one moves the number on and loads the next.
TEST_F(ShippedFlowTest, ALostLevelLoadsAgainAndAWonOneLoadsTheNext) {
    ASSERT_EQ(SceneManager::LoadSceneNow("GameScene"), "");
    Step(0.02f);
    ASSERT_EQ(Active(), "Level1");
    const GameManager* first = GameManager::Instance();
    GameManager::Instance()->Lose();
    StepFor(2.1f);
    EXPECT_EQ(Active(), "Level1");
    EXPECT_NE(GameManager::Instance(), first) << "a fresh level";
    EXPECT_EQ(SaveSystem::Instance()->Data().LevelNumber, 0);

    GameManager::Instance()->Win();
    StepFor(1.1f);
    EXPECT_EQ(Active(), "Level2");
    EXPECT_EQ(SaveSystem::Instance()->Data().LevelNumber, 1);
}

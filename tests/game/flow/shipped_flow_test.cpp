/*
 * Runs the level flow and the upgrade tables against the real scenes and settings assets instead
 * of ones built in code. The fixture registers the types of all modules first and then installs
 * the scene loader, since the scenes can only be built from known types. One test plays from
 * GameScene through a win to the wrap-around and reads the save file back from disk. The other
 * checks the numbers in the upgrade tables.
 */
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneLoader.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/TempDataFolder.h"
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
        // The shipped scenes use the types of every module.
        App::RegisterAllTypes();
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without a
        // working loader.
        ASSERT_TRUE(Engine::SceneLoader::Install(error)) << error;
    }
    std::string Active() const { return SceneManager::GetActiveScene().name(); }
    ::Test::TempDataFolder folder;
};
}  // namespace

TEST_F(ShippedFlowTest, GameSceneEntersTheSavedLevelAndTheLastLevelWrapsToTheFirst) {
    // Saved level 2 is the third level, so Level3 is entered. The win leads to level 3, which has
    // no scene of its own and wraps to Level1 while the level number keeps counting.
    SaveSystem::Instance()->Data().LevelNumber = 2;
    ASSERT_EQ(SceneManager::LoadSceneNow("GameScene"), "");
    Step(0.02f);
    ASSERT_EQ(Active(), "Level3");
    ASSERT_NE(GameManager::Settings(), nullptr);
    // Comparing addresses shows that the scene refers to the same loaded asset the database hands
    // out.
    EXPECT_EQ(GameManager::Settings(), Engine::AssetDatabase::Load<GlobalSettings>("settings/GlobalSettings"));

    GameManager::Instance()->Win();
    LevelManager::LoadNextLevel();
    Step(0.02f);
    EXPECT_EQ(Active(), "Level1");
    EXPECT_EQ(LevelManager::CurrentLevel(), 3);

    // Losing focus is what gets the record written. Reading the file directly, rather than asking
    // SaveSystem, proves that the new level number reached the disk.
    Engine::Runtime::SendApplicationFocus(false);
    const auto saved = Game::Core::ReadSaveFile(Game::Core::SaveBinarySerializer{}, folder.path() / "gameData.tbx");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LevelNumber, 3);
    // The streamed text is evaluated only on failure, and then at least one log line exists.
    EXPECT_TRUE(std::none_of(logLines.begin(), logLines.end(), [](auto& l) { return l.first >= Engine::LogLevel::Error; }))
        << logLines.front().second;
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
        // This has to be a fatal check because the table is dereferenced on the next line.
        ASSERT_NE(table, nullptr) << Engine::EnumName(e.type);
        const auto& rows = table->UpgradeLevels;
        EXPECT_GE(rows.size(), 8u) << Engine::EnumName(e.type);
        EXPECT_FLOAT_EQ(rows.front().Value, e.first) << Engine::EnumName(e.type);
        EXPECT_FLOAT_EQ(rows.back().Value, e.last) << Engine::EnumName(e.type);
        // Neighbouring rows are compared, so the loop begins at the second row.
        for (size_t i = 1; i < rows.size(); ++i) {
            EXPECT_GT(rows[i].Value, rows[i - 1].Value) << Engine::EnumName(e.type) << " level " << i;
            // Row 1 is compared with 0 instead of the cost of row 0, so the first paid level must
            // cost something whatever row 0 holds.
            EXPECT_GT(rows[i].Cost, i == 1 ? 0 : rows[i - 1].Cost) << Engine::EnumName(e.type) << " level " << i;
        }
    }
}

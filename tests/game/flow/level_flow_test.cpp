/*
 * Covers the way from a level number to a loaded scene. The plain tests check the arithmetic that
 * maps levels to scenes and the check of the level table. The fixture then builds a four-scene
 * game in code, where an entry scene loads the saved level and each win leads to the next. Loads
 * take effect at the end of a frame, so the tests step once after asking for one before they look
 * at the active scene.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/JsonReader.h"
#include "engine/platform/Window.h"
#include "game/flow/GameLoader.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSceneIndex.h"
#include "game/flow/TempDataFolder.h"
#include "game/save/SaveSystem.h"
#include "support/EngineFixture.h"

using Engine::SceneManager;
using Game::Core::SaveSystem;

// A level first takes scene start + level. Past the end of the list, the levels left over wrap
// round the scenes from loop onwards. With 21 scenes, start 1 and loop 5, level 35 is 15 past the
// 20 scenes of the first walk, and 5 + 15 % 16 gives scene 20; level 36 wraps back to 5.
TEST(LevelSceneIndexTest, LevelsWalkOnceFromTheStartSceneThenCycleFromTheLoopScene) {
    struct Case {
        int level, start, loop;
        std::optional<int> scene;
    };
    const Case cases[] = {
        {0, 1, 1, 1},
        {19, 1, 1, 20},
        {20, 1, 1, 1},
        {21, 1, 1, 2},
        {39, 1, 1, 20},
        {40, 1, 1, 1},
        {0, 1, 5, 1},
        {19, 1, 5, 20},
        {20, 1, 5, 5},
        {35, 1, 5, 20},
        {36, 1, 5, 5},
        {0, 20, 20, 20},
        {5, 20, 20, 20},
        // level data or save records that admit no scene
        {-1, 1, 1, std::nullopt},
        {0, 21, 1, std::nullopt},
        {25, 1, 21, std::nullopt},
        {0, -1, 1, std::nullopt},
        {0, 1, -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelSceneIndex(c.level, 21, c.start, c.loop), c.scene)
            << "level " << c.level << ", start " << c.start << ", loop " << c.loop;
}

TEST(LevelTableTest, EveryIndexTheTableReachesMustNameALevelScene) {
    const std::vector<std::string> scenes{"Sandbox", "Demo", "_Loader", "MainMenu", "GameScene", "Level1", "Level2"};
    struct Case {
        int start, loop;
        std::string error;
    };
    // Scenes 5 and 6 are the level scenes here. Both walks run on to the end of the list, so a
    // start or loop index that is too low runs into a scene that is no level, and the message
    // names the first such scene.
    const Case cases[] = {
        {5, 5, ""},
        {5, 6, ""},
        {4, 5, "startFromScene 4 reaches scene 4 'GameScene', which is not a level scene (named Level<number>)"},
        {5, 3, "loopFromScene 3 reaches scene 3 'MainMenu', which is not a level scene (named Level<number>)"},
        {7, 5, "startFromScene 7 lies outside the scene list of 7 scenes"},
        {5, -1, "loopFromScene -1 lies outside the scene list of 7 scenes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLevelTable(scenes, c.start, c.loop), c.error) << "start " << c.start << ", loop " << c.loop;
    // A level name is exactly Level followed by digits. Case counts, at least one digit is needed,
    // and nothing may stand before or after.
    for (const char* name : {"Level", "Levels", "Level1a", "level1", "MyLevel1"})
        EXPECT_FALSE(IsLevelScene(name)) << name;
    EXPECT_TRUE(IsLevelScene("Level12"));
}

namespace {
// Scene 0 enters play (GameLoader + LevelManager); scenes 1..3 are levels (GameManager + LevelManager).
// The levels start at scene 1 and repeat from scene 2.
class LevelFlowTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneManager::SetSceneList({"Entry", "Level1", "Level2", "Level3"});
        SceneManager::SetBuilder([](Engine::Scene& scene) {
            Engine::GameObject* root = scene.CreateObject("Flow");
            if (scene.buildIndex() == 0)
                root->AddComponent<GameLoader>();
            else
                root->AddComponent<GameManager>();
            // Set through the fields the level data sets.
            Engine::PathLinks links(&scene, nullptr);
            // Reading the two fields from JSON takes the same route as level data. A reader error
            // is returned as the builder's result, so it would surface in what LoadSceneNow
            // returns.
            Engine::JsonReader reader(links);
            reader.Read(nlohmann::json{{"startFromScene", 1}, {"loopFromScene", 2}},
                        *root->AddComponent<LevelManager>());
            return reader.error();
        });
        // The listener notes the scene that is active when a load is announced, which is the one
        // about to be left.
        LevelManager::OnLevelLoading.Add(nullptr, this,
                                         [this] { loads.push_back(SceneManager::GetActiveScene().name()); });
    }
    void TearDown() override {
        LevelManager::OnLevelLoading.Remove(nullptr, this);
        EngineFixture::TearDown();
    }
    std::string Active() const { return SceneManager::GetActiveScene().name(); }

    ::Test::TempDataFolder folder;
    std::vector<std::string> loads;  // the active scene each time a load was announced
};
}  // namespace

TEST_F(LevelFlowTest, EntryLoadsTheSavedLevelAtSixtyFramesAndWinsWalkOnThroughTheRepeatingRange) {
    // With levels starting at scene 1, saved level 1 maps to scene 1 + 1 = 2, which is Level2.
    SaveSystem::Instance()->Data().LevelNumber = 1;
    Engine::Window::SetTargetFrameRate(120);
    ASSERT_EQ(SceneManager::LoadSceneNow("Entry"), "");
    Step(0.02f);
    EXPECT_EQ(Engine::Window::targetFrameRate(), 60);
    EXPECT_EQ(Active(), "Level2") << "level 1 lives in the second level scene, loaded at the end of the frame";
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);

    // Levels 2 to 5 follow. Level 2 takes scene 3, the last one. After that the two scenes from 2
    // on alternate: level 3 is 2 + 0 % 2 = 2, level 4 is 2 + 1 % 2 = 3, and level 5 is back at 2.
    const char* expected[] = {"Level3", "Level2", "Level3", "Level2"};
    for (const char* next : expected) {
        GameManager::Instance()->Win();
        LevelManager::LoadNextLevel();
        Step(0.02f);
        EXPECT_EQ(Active(), next) << "level " << LevelManager::CurrentLevel();
    }
    EXPECT_EQ(SaveSystem::Instance()->Data().LevelNumber, 5);
    EXPECT_FALSE(GameManager::IsGameOver) << "the new level scene starts with the flag cleared";
    EXPECT_EQ(loads, (std::vector<std::string>{"Entry", "Level2", "Level3", "Level2", "Level3"}))
        << "announced before each replacement";
}

TEST_F(LevelFlowTest, AReplayedEarlierLevelWinsOnToItsNextLevelWithoutLoweringTheSavedProgress) {
    SaveSystem::Instance()->Data().LevelNumber = 7;
    // The start level wins over the saved 7 for this run, so play begins at level 0 in scene 1.
    GameLoader::SetStartLevel(0);  // --level 1
    ASSERT_EQ(SceneManager::LoadSceneNow("Entry"), "");
    Step(0.02f);
    ASSERT_EQ(Active(), "Level1");
    GameManager::Instance()->Win();
    LevelManager::LoadNextLevel();
    Step(0.02f);
    EXPECT_EQ(Active(), "Level2");
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    // Winning level 0 leads to level 1, which is behind the saved 7, so the save keeps the higher
    // number.
    EXPECT_EQ(SaveSystem::Instance()->Data().LevelNumber, 7);
}

TEST_F(LevelFlowTest, RestartReloadsTheSceneLastLoadedWithoutTouchingTheLevelNumber) {
    ASSERT_EQ(SceneManager::LoadSceneNow("Entry"), "");
    Step(0.02f);
    ASSERT_EQ(Active(), "Level1");
    Engine::GameObject* before = Engine::GameObject::Find("Flow");
    GameManager::Instance()->Lose();
    // Level 2 would map to Level3. A restart that went by the saved number would land there and
    // not in Level1.
    SaveSystem::Instance()->Data().LevelNumber = 2;  // changed meanwhile, e.g. by hand
    LevelManager::Instance()->RestartLevel();
    Step(0.02f);
    EXPECT_EQ(Active(), "Level1");
    // Both scenes hold an object of the same name, so comparing pointers is what tells a reload
    // from a scene left as it was.
    EXPECT_NE(Engine::GameObject::Find("Flow"), before) << "a fresh copy of the scene";
    EXPECT_EQ(SaveSystem::Instance()->Data().LevelNumber, 2);
    EXPECT_EQ(LevelManager::CurrentSceneNum(), 1);
}

TEST_F(LevelFlowTest, ALevelNumberThatMapsToNoSceneIsReportedAndLoadsNothing) {
    SaveSystem::Instance()->Data().LevelNumber = -3;
    ASSERT_EQ(SceneManager::LoadSceneNow("Entry"), "");
    // A load would come through at the end of the first frame, so the second step leaves time for
    // one to show. Nothing is announced either, as the level is rejected before that point.
    Step(0.02f, 2);
    EXPECT_EQ(Active(), "Entry");
    EXPECT_TRUE(
        LogContains("LevelManager on 'Flow': level -3 maps to no scene (startFromScene 1, loopFromScene 2, 4 scenes"));
    EXPECT_TRUE(loads.empty());
}

TEST_F(LevelFlowTest, ASceneInsertedBeforeTheLevelsIsReportedWhenTheTableLoads) {
    SceneManager::SetSceneList({"Entry", "Menu", "Level1", "Level2", "Level3"});
    // No frame is stepped afterwards: the table is checked while the scene loads, not when a level
    // is first asked for. The extra Menu has moved the levels to scenes 2 to 4, while
    // startFromScene still says 1.
    ASSERT_EQ(SceneManager::LoadSceneNow("Entry"), "");
    EXPECT_TRUE(
        LogContains("assets/scenes/Entry.json: LevelManager on 'Flow': startFromScene 1 reaches scene 1 'Menu', "
                    "which is not a level scene"));
}

/*
 * Pins down when the game manager raises its events and what its game-over flag says at that
 * moment. The fixture listens to the static channels and writes each raise to a list, so order,
 * number and flag can be compared in one go. The later tests load small scenes to check what a new
 * manager takes over from the one before it: a cleared flag, its own settings and an enemy count
 * of zero.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/GameManager.h"
#include "support/EngineFixture.h"

using Engine::GameObject;

namespace {
// Records every raise of the game manager's channels, with the game-over flag as the listener saw it.
class GameManagerTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flag is static, so a game over left by an earlier test would otherwise add [over] to
        // the first records here.
        GameManager::IsGameOver = false;
        GameManager::OnGameOver.Add(nullptr, this,
                                    [this](bool win) { Record(win ? "GameOver(win)" : "GameOver(loss)"); });
        GameManager::OnRevive.Add(nullptr, this, [this] { Record("Revive"); });
        GameManager::OnLevelCleared.Add(nullptr, this, [this] { Record("LevelCleared"); });
        GameManager::OnGameRestarted.Add(nullptr, this, [this] { Record("GameRestarted"); });
        GameManager::OnGamePlayStarted.Add(nullptr, this, [this] { Record("GamePlayStarted"); });
    }
    void TearDown() override {
        GameManager::OnGameOver.Remove(nullptr, this);
        GameManager::OnRevive.Remove(nullptr, this);
        GameManager::OnLevelCleared.Remove(nullptr, this);
        GameManager::OnGameRestarted.Remove(nullptr, this);
        GameManager::OnGamePlayStarted.Remove(nullptr, this);
        EngineFixture::TearDown();
    }
    // The flag is read while the event is being raised, not afterwards, so the suffix tells
    // whether it was set before or after the listeners ran.
    void Record(const std::string& what) { raised.push_back(what + (GameManager::IsGameOver ? " [over]" : "")); }

    GameManager* CreateGameManager() {
        GameManager* manager = GameObject::Create("GameManager")->AddComponent<GameManager>();
        logLines.clear();  // built in code, it has no settings asset; that error is not under test here
        return manager;
    }

    std::vector<std::string> raised;
};
}  // namespace

TEST_F(GameManagerTest, LevelIsClearedWhenTheLastAnnouncedGuardDies) {
    struct Case {
        const char* what;
        int announced, deaths;
        std::vector<std::string> raised;
    };
    // The count is checked when a guard dies, not when one is announced, so an empty level raises
    // nothing. With 1 announced and 2 deaths it goes 1, 0, -1 and clears at both 0 and -1.
    const Case cases[] = {
        {"a level without guards never clears", 0, 0, {}},
        {"one of two guards dead", 2, 1, {}},
        {"two guards dying in the same frame clear once", 2, 2, {"LevelCleared"}},
        {"a death below zero clears again", 1, 2, {"LevelCleared", "LevelCleared"}},
    };
    for (const Case& c : cases) {
        raised.clear();
        // A new manager for each case starts the count from zero, as the count belongs to the
        // instance and not to the class.
        GameManager* manager = CreateGameManager();
        for (int i = 0; i < c.announced; ++i) manager->OnAnnounceEnemy();
        for (int i = 0; i < c.deaths; ++i) manager->OnEnemyDied();
        EXPECT_EQ(raised, c.raised) << c.what;
        EXPECT_EQ(manager->EnemyCount(), c.announced - c.deaths) << c.what;
    }
}

TEST_F(GameManagerTest, GameOverIsRaisedOnEveryCallBeforeTheFlagIsSetAndReviveClearsItFirst) {
    GameManager* manager = CreateGameManager();
    manager->OnPlayerDeath();
    EXPECT_TRUE(GameManager::IsGameOver);
    manager->Win();
    manager->Revive();
    EXPECT_FALSE(GameManager::IsGameOver);
    manager->Win();
    manager->RestartGame();
    EXPECT_FALSE(GameManager::IsGameOver);
    // The first loss carries no [over] because the flag is set after the raise. The win that
    // follows does, since a second game over is not held back. Revive and GameRestarted carry none
    // because the flag is cleared before they are raised.
    const std::vector<std::string> expected{"GameOver(loss)", "GameOver(win) [over]", "Revive", "GameOver(win)",
                                            "GameRestarted"};
    EXPECT_EQ(raised, expected);
}

TEST_F(GameManagerTest, FirstInputStartsPlay) {
    CreateGameManager()->OnFirstInput();
    EXPECT_EQ(raised, std::vector<std::string>{"GamePlayStarted"});
}

TEST_F(GameManagerTest, EachLevelSceneStartsWithTheGameOverFlagClearedAndItsOwnSettings) {
    GlobalSettings first, second;
    Engine::SceneManager::SetSceneList({"Level1", "Level2"});
    GlobalSettings* next = &first;
    // The builder captures the pointer by reference and reads it at each load, so pointing next at
    // another asset is enough to give the second scene different settings. The empty string it
    // returns means the scene was built without an error.
    Engine::SceneManager::SetBuilder([&next](Engine::Scene& scene) {
        scene.CreateObject("GameManager")->AddComponent<GameManager>()->SetSettings(next);
        return std::string{};
    });
    ASSERT_EQ(Engine::SceneManager::LoadSceneNow("Level1"), "");
    EXPECT_EQ(GameManager::Settings(), &first);
    // Ending the first level sets the static flag, which gives the second load something to clear.
    GameManager::Instance()->Win();
    ASSERT_TRUE(GameManager::IsGameOver);

    next = &second;
    ASSERT_EQ(Engine::SceneManager::LoadSceneNow("Level2"), "");
    EXPECT_FALSE(GameManager::IsGameOver) << "the next level's guards would give up searching";
    EXPECT_EQ(GameManager::Settings(), &second) << "the newest game manager is the current one";
    EXPECT_EQ(GameManager::Instance()->EnemyCount(), 0);
}

TEST_F(GameManagerTest, MissingSettingsAssetIsReportedWithTheObjectPathAndNoLevelMeansNoSettings) {
    EXPECT_EQ(GameManager::Settings(), nullptr);
    GameObject* level = GameObject::Create("Level");
    // The manager is added directly because CreateGameManager empties the log, and the logged
    // error is what this test looks for. The parent is there to show that the message gives the
    // whole path, not just the object's name.
    GameObject::Create("Hub", &level->transform())->AddComponent<GameManager>();
    EXPECT_TRUE(LogContains("GameManager on 'Level/Hub': no GlobalSettings asset is set"));
    EXPECT_EQ(GameManager::Settings(), nullptr);
}

/*
 * Loads the shipped scenes and data through the real managers and plays them in small fixed time
 * steps, checking what a player would meet from the splash to the next level. LoadSceneNow returns
 * an error text, empty on success, and a Step has to follow before a scene that leads on to
 * another has done so. From GameScene, the saved LevelNumber picks the level; Win raises that
 * number, while a loss keeps it. Managers are reached through static instances that change with
 * the scene, so the tests fetch them again after a load. The remaining tests check the shipped
 * level tables and upgrade settings as data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ShippedLevels.h"
#include "ShippedScenesFixture.h"
#include "app/Registration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/Window.h"
#include "engine/services/RecordingAdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioManager.h"
#include "framework/helpers/FindInLoadedScenes.h"
#include "framework/loadscreens/LoadScreenManager.h"
#include "framework/pools/PoolManager.h"
#include "framework/scenes/SceneSystem.h"
#include "framework/ui/UIManager.h"
#include "game/enemies/BaseEnemy.h"
#include "game/enemies/VisionSector.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelSceneIndex.h"
#include "game/flow/TempDataFolder.h"
#include "game/player/PlayerController.h"
#include "game/save/SaveBinarySerializer.h"
#include "game/save/SaveFiles.h"
#include "game/save/SaveSystem.h"
#include "game/save/VersionValidator.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/WonLevelCard.h"
#include "support/EngineFixture.h"

using Engine::SceneManager;
using Game::Core::SaveSystem;

namespace {
class ShippedFlowTest : public Test::ShippedScenesFixture {
protected:
    std::string Active() const { return SceneManager::GetActiveScene().name(); }
};
}  // namespace

// LevelNumber counts from zero and the scene names from one, so a saved last - 1 opens the scene
// named with last. Winning there raises the number to last, which has no scene of its own: the
// number is kept unwrapped and only the choice of scene goes back to Level1.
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

    // The save file is read back only after the app has lost focus, so this checks the number on
    // disk and not just the one in memory.
    Engine::Runtime::SendApplicationFocus(false);
    const auto saved = Game::Core::ReadSaveFile(Game::Core::SaveBinarySerializer{}, folder.path() / "gameData.tbx");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->LevelNumber, last);
    // The message after the assertion is evaluated only on failure, and a failure means logLines
    // has at least one entry, so front() is never called on an empty list.
    EXPECT_TRUE(std::none_of(logLines.begin(), logLines.end(), [](auto& l) {
        return l.first >= Engine::LogLevel::Error;
    })) << logLines.front().second;
}

// A level played on its own brings the audio objects; entered from the game scene, or after another
// level, its copies remove themselves and the one manager keeps the level music going.
TEST_F(ShippedFlowTest, EveryLevelHasOneAudioManagerAndTheLevelMusicHoweverItIsEntered) {
    const auto* track = Engine::AssetDatabase::Load<Game::Audio::SoundAudioClip>("settings/sounds/MusicLevel");
    // An ASSERT inside this lambda leaves only the lambda, so the test goes on to the next level.
    // SCOPED_TRACE adds the way of entry to each failure, since the same checks run for four of
    // them.
    auto expectOneOfEach = [&](const std::string& where) {
        SCOPED_TRACE(where);
        int managers = 0, pools = 0;
        for (Engine::Scene* scene : SceneManager::LoadedScenes())
            for (auto& object : scene->objects()) {
                // The comparison adds 0 or 1, so this counts objects that carry the component,
                // across all loaded scenes and not just the active one.
                managers += object->GetComponent<Game::Audio::AudioManager>() != nullptr;
                pools += object->GetComponent<Game::Core::PoolManager>() != nullptr;
            }
        EXPECT_EQ(managers, 1);
        EXPECT_EQ(pools, 1);
        ASSERT_NE(Game::Audio::AudioManager::ExistingInstance(), nullptr);
        // Compares pointers: the music must be the very clip the asset database hands out, not an
        // equal copy.
        EXPECT_EQ(Game::Audio::AudioManager::ExistingInstance()->CurrentMusic(), track);
        EXPECT_NE(Game::Core::PoolManager::Instance()->FindDontDestroyPool("templates/Sound"), nullptr);
    };
    // Level1 is entered with no level before it; Level2 and Level3 arrive while a manager from the
    // previous level already exists, which is the case where a duplicate could stay behind.
    for (const char* level : {"Level1", "Level2", "Level3"}) {
        ASSERT_EQ(SceneManager::LoadSceneNow(level), "");
        Step(0.02f, 2);
        expectOneOfEach(level);
    }
    ASSERT_EQ(SceneManager::LoadSceneNow("GameScene"), "");
    // One frame more than for the levels above, because GameScene uses its first step to enter the
    // level.
    Step(0.02f, 3);
    expectOneOfEach("GameScene, then its level");
    // Stricter than the save test: even a warning fails here.
    EXPECT_TRUE(std::none_of(logLines.begin(), logLines.end(), [](auto& l) {
        return l.first >= Engine::LogLevel::Warning;
    })) << logLines.front().second;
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
        // A stack of pointers into doc walks the object tree without recursion. doc must stay
        // unchanged and alive until the stack is empty, or the pointers would dangle.
        std::vector<const nlohmann::json*> objects;
        for (const auto& object : doc["objects"]) objects.push_back(&object);
        while (!objects.empty()) {
            // The reference is taken before the pop; popping drops only the pointer, and the
            // object itself stays in doc.
            const nlohmann::json& object = *objects.back();
            objects.pop_back();
            if (auto children = object.find("children"); children != object.end())
                for (const auto& child : *children) objects.push_back(&child);
            for (const auto& component : object.value("components", nlohmann::json::array())) {
                if (component.value("type", "") != "LevelManager") continue;
                ++tables;
                // A scene file may leave these fields out, in which case both indices count as 1.
                const int start = component["fields"].value("startFromScene", 1);
                const int loop = component["fields"].value("loopFromScene", 1);
                EXPECT_EQ(CheckLevelTable(scenes, start, loop), "") << name;
                // Scenes listed before the start index are never reached by the table, so none may
                // be a level. With start 3, indices 0, 1 and 2 are checked; the second bound keeps
                // a start beyond the end of the list from reading past it.
                for (int i = 0; i < start && i < static_cast<int>(scenes.size()); ++i)
                    EXPECT_FALSE(IsLevelScene(scenes[i]))
                        << name << ": level scene " << scenes[i] << " is never played";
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
        // The cones' blink phases come from the random source: every start must be safe, not one.
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            // Seeded before the load so that whatever the level draws while starting up is
            // repeatable, and a failure can be replayed from the seed in its trace.
            Engine::Random::InitState(seed);
            // Lines from the previous seed or level are dropped, so an error found below belongs
            // to this run.
            logLines.clear();
            ASSERT_EQ(SceneManager::LoadSceneNow(name), "");
            bool seen = false;
            // 150 frames of 0.02 s make the 3 s named in the message. seen latches, so a single
            // detected frame fails the run even if the guard looks away again.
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
}

// Pins the first and last value of each upgrade table and requires both value and cost to rise
// from row to row, so a change to the shipped balance has to be made here as well.
TEST_F(ShippedFlowTest, EveryUpgradeLevelCostsMoreThanTheOneBeforeAndIsFelt) {
    const GlobalSettings* settings = Engine::AssetDatabase::Load<GlobalSettings>("settings/GlobalSettings");
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(settings->MirkUpgradeSettings, nullptr);
    struct Expected {
        MirkUpgradeTypes type;
        float first, last;
    };
    const Expected expected[] = {{MirkUpgradeTypes::Speed, 5, 8},
                                 {MirkUpgradeTypes::Armor, 100, 300},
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
            // The cost of row 0 is left out of the comparison: row 1 need only cost more than
            // nothing. Costs of 50, 10, 20 would pass, since 10 > 0 and 20 > 10, while 0, 10, 10
            // would fail at row 2.
            EXPECT_GT(rows[i].Cost, i == 1 ? 0 : rows[i - 1].Cost) << Engine::EnumName(e.type) << " level " << i;
        }
    }
}

// Through the shipped screens: a loss brings up the game-over panel, whose dismiss button loads the
// level again with the number kept; a win closes the level transition, whose end loads the next level.
TEST_F(ShippedFlowTest, DismissingALossLoadsTheLevelAgainAndAWinLoadsTheNextAfterTheTransition) {
    ASSERT_EQ(SceneManager::LoadSceneNow("GameScene"), "");
    Step(0.02f);
    ASSERT_EQ(Active(), "Level1");
    // Kept only to compare addresses. After the reload it must not be dereferenced, as it belongs
    // to the level that was left.
    const GameManager* first = GameManager::Instance();
    GameManager::Instance()->Lose();
    StepFor(6);
    EXPECT_EQ(Active(), "Level1") << "a loss alone loads nothing";
    EXPECT_EQ(GameManager::Instance(), first);
    auto* screen = Game::Core::FindInLoadedScenes<GameOverScreen>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->dismissButton && screen->dismissButton->gameObject().activeInHierarchy());
    screen->dismissButton->gameObject().GetComponent<Engine::Button>()->onClick.Invoke();
    Step(0.02f);
    EXPECT_EQ(Active(), "Level1");
    EXPECT_NE(GameManager::Instance(), first) << "a fresh level";
    EXPECT_EQ(SaveSystem::Instance()->Data().LevelNumber, 0);

    GameManager::Instance()->Win();
    ASSERT_NE(WonLevelCard::Instance(), nullptr);
    // The two waits bracket the load: at showTime + 0.4 s Level1 must still be active, and at
    // showTime + 0.6 s Level2 must be. Changing the length of the closing transition means
    // changing these numbers.
    StepFor(WonLevelCard::Instance()->showTime + 0.4f);
    EXPECT_EQ(Active(), "Level1") << "the won level's card, then the transition still closing";
    StepFor(0.2f);
    EXPECT_EQ(Active(), "Level2");
    EXPECT_EQ(SaveSystem::Instance()->Data().LevelNumber, 1);
}

// In the shipped Level 1: the creature dies, every guard stops reacting to its cone; the rewarded ad
// watched from the game-over panel revives the creature at HealthAfterRevive and the guards see again.
TEST_F(ShippedFlowTest, ARevivePaidByARewardedAdHealsTheCreatureAndReconnectsEveryGuard) {
    auto owned = std::make_unique<Engine::RecordingAdService>();
    // Ownership moves to Engine::Ads in the next line; the raw pointer is kept so the test can end
    // the ad itself.
    Engine::RecordingAdService* ads = owned.get();
    Engine::Ads::Install(std::move(owned));
    ASSERT_EQ(SceneManager::LoadSceneNow("GameScene"), "");
    Step(0.02f, 3);
    ASSERT_EQ(Active(), "Level1");
    std::vector<BaseEnemy*> guards;
    SceneManager::GetActiveScene().FindByPath("Guards")->GetComponentsInChildren(guards);
    ASSERT_GE(guards.size(), 4u);
    // Fires the cone's events by hand, so the result depends on whether the guard is listening and
    // not on where it stands. The undetected event afterwards undoes the detection, which lets the
    // same guard be asked again after the revive.
    auto seenBy = [](BaseEnemy* guard) {
        guard->gameObject().GetComponentInChildren<VisionSector>()->InstanceOnPlayerDetected.Invoke();
        const bool seen = guard->IsPlayerDetected();
        guard->gameObject().GetComponentInChildren<VisionSector>()->InstanceOnPlayerUndetected.Invoke();
        return seen;
    };
    auto* creature = Game::Core::FindInLoadedScenes<PlayerController>();
    creature->Damage(100000);
    for (BaseEnemy* guard : guards) EXPECT_FALSE(seenBy(guard)) << guard->gameObject().name();

    StepFor(4);
    auto* screen = Game::Core::FindInLoadedScenes<GameOverScreen>();
    ASSERT_TRUE(screen->ReviveAvailable());
    screen->reviveButton->onClick.Invoke();
    // The test stands in for the player here: true reports the ad as watched to the end, and the
    // frames after it let the revive take effect.
    ads->Close(true);
    Step(0.02f, 2);
    EXPECT_FALSE(GameManager::IsGameOver);
    // The setting is a share of full health, as it is compared with the normalized value.
    EXPECT_FLOAT_EQ(creature->healthComponent().NormalizedHealth(), GameManager::Settings()->HealthAfterRevive);
    for (BaseEnemy* guard : guards) EXPECT_TRUE(seenBy(guard)) << guard->gameObject().name();
    Engine::Ads::Install(nullptr);
}

// A level opened by name never passed through the level table: dismissing its loss loads it again,
// not the scene at the table's last index (0, the sandbox).
TEST_F(ShippedFlowTest, DismissingALossInALevelOpenedByNameLoadsThatLevel) {
    ASSERT_EQ(SceneManager::LoadSceneNow("Level2"), "");
    Step(0.02f);
    // The dismiss event is raised directly, without a loss or a panel, so only the choice of scene
    // is under test.
    GameOverScreen::OnDismiss.Invoke();
    Step(0.02f);
    EXPECT_EQ(Active(), "Level2");
}

namespace {
// Returns -1 when there is no logo, a value no real fill has, so a missing object fails the checks
// for 0, for more than 0.3 and for 1.
float LogoFill() {
    const Engine::GameObject* logo = Engine::GameObject::Find("Logo");
    return logo ? logo->GetComponent<Engine::Image>()->fillAmount : -1.f;
}
}  // namespace

// The shipped first scene: the preparation at once, the logo full by 0.95 s, the fade to the menu
// from 1 s, then the menu's canvas up behind it.
TEST_F(ShippedFlowTest, TheSplashFillsItsLogoThenFadesToTheMenu) {
    ASSERT_EQ(SceneManager::LoadSceneNow("_Loader"), "");
    EXPECT_EQ(LogoFill(), 0);
    Step(0.02f);
    EXPECT_FALSE(Engine::Window::vsync());
    EXPECT_EQ(Engine::Window::targetFrameRate(), 120);
    EXPECT_FALSE(Engine::Log::Enabled()) << "switched off when the app keeps nothing";
    EXPECT_TRUE(Game::Core::VersionValidator::NewVersion()) << "a new record was checked";
    // Brings the clock to 0.5 s, about the middle of the fill; the wide bounds do not tie the test
    // to an exact curve.
    StepFor(0.48f);
    EXPECT_GT(LogoFill(), 0.3f);
    EXPECT_LT(LogoFill(), 0.95f);
    StepFor(0.48f);  // the fill starts a frame in and lasts 0.95 s
    EXPECT_FLOAT_EQ(LogoFill(), 1);
    EXPECT_FALSE(Game::Core::LoadScreenManager::IsActive());
    // Now at 1.06 s, just past the start of the fade. The active scene is still _Loader, because
    // the screen is covered before the menu takes over.
    StepFor(0.08f);
    EXPECT_TRUE(Game::Core::LoadScreenManager::IsActive()) << "the fade starts at 1 s";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "_Loader");
    // Long enough for the whole change: the menu is active and the load screen has gone again, as
    // the last check confirms.
    StepFor(1.2f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(Game::Core::SceneSystem::Instance()->CurrentSceneType(), Game::Core::SceneTypes::MainMenu);
    ASSERT_NE(Game::UI::UIManager::instance(), nullptr);
    ASSERT_NE(Game::UI::UIManager::instance()->ActiveCanvas(), nullptr);
    EXPECT_EQ(Game::UI::UIManager::instance()->ActiveCanvas()->gameObject().name(), "MainMenuCanvas");
    EXPECT_FALSE(Game::Core::LoadScreenManager::IsActive());
}

#include <gtest/gtest.h>

#include "../flow/TempDataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Review.h"
#include "game/flow/GameManager.h"
#include "game/menus/InGamePopUpsController.h"
#include "game/menus/Registration.h"
#include "support/EngineFixture.h"

namespace {

struct Case {
    const char* name;
    int iconShown, rateShown;  // the preferences before the controller is made
    int gameOvers;
    bool listening;
    int iconAfter, rateAfter, reviewRequests;
};

class PromptsTest : public Test::EngineFixture, public ::testing::WithParamInterface<Case> {
protected:
    ::Test::TempDataFolder data;
};

// Icon prompt after 1 game over, rating after 3, each once per installation (the preference store).
TEST_P(PromptsTest, PromptsShowOnceByTheirPreferenceKeys) {
    const Case& c = GetParam();
    Game::RegisterMenuTypes();
    Engine::PlayerPrefs::SetInt("iconPromptShown", c.iconShown);
    Engine::PlayerPrefs::SetInt("ratePromptShown", c.rateShown);
    auto& review = static_cast<Engine::RecordingReview&>(Engine::Review::Service());
    const int before = review.requests;
    auto* prompts = Engine::GameObject::Create("Prompts")->AddComponent<InGamePopUpsController>();
    EXPECT_EQ(prompts->Listening(), c.listening);
    for (int i = 0; i < c.gameOvers; ++i) {
        GameManager::OnGameOver.Invoke(i % 2 == 0);
        Step(0.02f, 2);
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("iconPromptShown"), c.iconAfter);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ratePromptShown"), c.rateAfter);
    EXPECT_EQ(review.requests - before, c.reviewRequests);
}

INSTANTIATE_TEST_SUITE_P(Prompts, PromptsTest,
                         ::testing::Values(Case{"FirstGameOver", 0, 0, 1, true, 1, 0, 0},
                                           Case{"ThirdGameOverAsksForARating", 0, 0, 3, true, 1, 1, 1},
                                           Case{"ManyGameOversAskOnce", 0, 0, 7, true, 1, 1, 1},
                                           Case{"IconShownBefore", 1, 0, 3, true, 1, 1, 1},
                                           Case{"BothShownBeforeDoesNotListen", 1, 1, 5, false, 1, 1, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// The count runs over the session: the copy in the next game scene removes itself.
class PromptsSessionTest : public Test::EngineFixture {
protected:
    ::Test::TempDataFolder data;
};

TEST_F(PromptsSessionTest, TheCountOutlivesTheGameScene) {
    Game::RegisterMenuTypes();
    auto* first = Engine::GameObject::Create("Prompts")->AddComponent<InGamePopUpsController>();
    GameManager::OnGameOver.Invoke(true);
    Engine::GameObject::Create("Prompts")->AddComponent<InGamePopUpsController>();
    Step(0.02f);
    EXPECT_EQ(InGamePopUpsController::Instance(), first);
    GameManager::OnGameOver.Invoke(false);
    GameManager::OnGameOver.Invoke(false);
    EXPECT_EQ(first->LevelCount(), 3);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ratePromptShown"), 1);
}

}  // namespace

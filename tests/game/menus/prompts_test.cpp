/*
 * Drives the pop-up controller with game-over events and checks what lands in the preferences, how
 * many rating cards stand in the loaded scenes and how many store requests the recording review
 * service has counted. The fixture registers the component types before a test makes a controller,
 * because the card is built from them. A test then raises GameManager::OnGameOver, steps a few
 * frames and looks. The preferences outlive a controller, so they decide whether a later one still
 * asks, while the running count of game overs lives in the controller itself.
 */
#include <gtest/gtest.h>

#include "../flow/TempDataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/Review.h"
#include "engine/ui/UI.h"
#include "framework/safearea/Registration.h"
#include "game/flow/GameManager.h"
#include "game/localization/Registration.h"
#include "game/menus/InGamePopUpsController.h"
#include "game/menus/RatePrompt.h"
#include "game/menus/Registration.h"
#include "support/EngineFixture.h"

namespace {

struct Case {
    const char* name;
    int iconShown, rateShown;  // the preferences before the controller is made
    int gameOvers;
    // Whether the controller listens for game overs right after it is made; only having both
    // prompts behind it makes this false.
    bool listening;
    int iconAfter, rateAfter, cards;
};

// With the types the rating card is made of.
class PromptsFixture : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterUITypes();
        Game::RegisterSafeAreaTypes();
        Game::RegisterLocalizationTypes();
        Game::RegisterMenuTypes();
    }
    // Looks through every loaded scene, not just the active one, and skips objects already being
    // destroyed, so a dismissed card that is still listed does not count.
    static int Cards() {
        int n = 0;
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
            for (auto& object : scene->objects())
                n += !object->IsDestroying() && object->GetComponent<RatePrompt>() != nullptr;
        return n;
    }
    // The cast is unchecked: it holds only while the recording service is the one in place.
    Engine::RecordingReview& Review() { return static_cast<Engine::RecordingReview&>(Engine::Review::Service()); }
    ::Test::TempDataFolder data;
};

class PromptsTest : public PromptsFixture, public ::testing::WithParamInterface<Case> {};

// Icon prompt after 1 game over, the rating card after 3, each once per installation (the preference
// store).
TEST_P(PromptsTest, PromptsShowOnceByTheirPreferenceKeys) {
    const Case& c = GetParam();
    Engine::PlayerPrefs::SetInt("iconPromptShown", c.iconShown);
    Engine::PlayerPrefs::SetInt("ratePromptShown", c.rateShown);
    const int before = Review().requests;
    auto* prompts = Engine::GameObject::Create("Prompts")->AddComponent<InGamePopUpsController>();
    EXPECT_EQ(prompts->Listening(), c.listening);
    for (int i = 0; i < c.gameOvers; ++i) {
        // The argument alternates true, false, true, so the expected counts hold only if both
        // kinds of game over advance them.
        GameManager::OnGameOver.Invoke(i % 2 == 0);
        Step(0.02f, 2);
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("iconPromptShown"), c.iconAfter);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("ratePromptShown"), c.rateAfter);
    EXPECT_EQ(Cards(), c.cards) << "the desktop asks with its own card";
    EXPECT_EQ(Review().requests - before, 0) << "nothing opens before the player answers";
}

// IconShownBefore starts with the icon preference set and still gets its card at the third game
// over, so the rating count does not depend on the icon prompt. In ManyGameOversAskOnce nobody
// answers the card, and after seven game overs there is still just one.
INSTANTIATE_TEST_SUITE_P(Prompts, PromptsTest,
                         ::testing::Values(Case{"FirstGameOver", 0, 0, 1, true, 1, 0, 0},
                                           Case{"ThirdGameOverAsksForARating", 0, 0, 3, true, 1, 1, 1},
                                           Case{"ManyGameOversAskOnce", 0, 0, 7, true, 1, 1, 1},
                                           Case{"IconShownBefore", 1, 0, 3, true, 1, 1, 1},
                                           Case{"BothShownBeforeDoesNotListen", 1, 1, 5, false, 1, 1, 0}),
                         [](const auto& param) { return std::string(param.param.name); });

// The card answers the player: "Not now" opens nothing, "Rate it" opens the store page once; either
// fades the card away, and it never comes back.
TEST_F(PromptsFixture, OnlyThePlayersRateItOpensTheStorePage) {
    for (const bool rate : {false, true}) {
        SCOPED_TRACE(rate ? "Rate it" : "Not now");
        // The first pass leaves this preference set; without the reset the second pass would get
        // no card to answer.
        Engine::PlayerPrefs::SetInt("ratePromptShown", 0);
        auto* prompts = Engine::GameObject::Create("Prompts")->AddComponent<InGamePopUpsController>();
        // Lowered from the usual 3 so that one game over brings the card. It is set after the
        // component is made, so it has to be read when the game over arrives.
        prompts->showRatePromptAfterLevels = 1;
        const int requests = Review().requests;
        GameManager::OnGameOver.Invoke(true);
        Step(0.02f, 20);
        ASSERT_EQ(Cards(), 1);
        Engine::GameObject* card = Engine::GameObject::Find("RatePrompt");
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->transform().Find("Panel")->gameObject().activeInHierarchy());
        RatePrompt* prompt = card->GetComponent<RatePrompt>();
        (rate ? prompt->rateButton : prompt->laterButton)->onClick.Invoke();
        (rate ? prompt->rateButton : prompt->laterButton)->onClick.Invoke();  // a second press does nothing
        // Twenty steps of 0.02 s give the card 0.4 s to fade and be destroyed.
        Step(0.02f, 20);
        EXPECT_EQ(Cards(), 0);
        EXPECT_EQ(Review().requests - requests, rate ? 1 : 0);
        GameManager::OnGameOver.Invoke(true);
        Step(0.02f, 2);
        EXPECT_EQ(Cards(), 0) << "asked once per installation";
        // The controller outlives a pass unless it is destroyed, and the next one made would then
        // remove itself as a duplicate. The step lets the destruction finish first.
        Engine::Destroy(&prompts->gameObject());
        Step(0.02f);
    }
}

// The count runs over the session: the copy in the next game scene removes itself.
class PromptsSessionTest : public PromptsFixture {};

// One game over before the second copy and two after it make 3, which reaches the rating
// threshold. Had the copy taken over with a fresh count, it would have stopped at 2 and left the
// preference unset. No frame runs after the last event, so the preference has to be written while
// the event is handled.
TEST_F(PromptsSessionTest, TheCountOutlivesTheGameScene) {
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

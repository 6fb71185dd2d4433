/*
 * Counts game overs and, once the set counts are reached, marks the icon prompt as shown and asks
 * for a rating. Awake subscribes only while one of the two prompts is still open, and the shown
 * flags sit in PlayerPrefs so that a later run does not repeat them.
 */
#include "game/menus/InGamePopUpsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "framework/devices/InAppReviewManager.h"
#include "framework/devices/NotificationManager.h"
#include "game/flow/GameManager.h"
#include "game/menus/RatePrompt.h"

namespace {
// A key not yet stored reads as 0, so a prompt counts as not shown.
bool Flag(const char* key) { return Engine::PlayerPrefs::GetInt(key, 0) == 1; }
void SetFlag(const char* key, bool on) { Engine::PlayerPrefs::SetInt(key, on ? 1 : 0); }
}  // namespace

bool InGamePopUpsController::IconPromptShown() { return Flag(kIconPromptKey); }
void InGamePopUpsController::SetIconPromptShown(bool shown) { SetFlag(kIconPromptKey, shown); }
bool InGamePopUpsController::RatePromptShown() { return Flag(kRatePromptKey); }
void InGamePopUpsController::SetRatePromptShown(bool shown) { SetFlag(kRatePromptKey, shown); }

void InGamePopUpsController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "showIconPromptAfterLevels", showIconPromptAfterLevels);
    Engine::Field(v, "showRatePromptAfterLevels", showRatePromptAfterLevels);
}

void InGamePopUpsController::ReflectPlayState(Engine::FieldVisitor& v) {
    Engine::Field(v, "levelCount", levelCount);
    Engine::Field(v, "listening", _listening);
}

void InGamePopUpsController::Awake() {
    MonoSingleton::Awake();
    // An instance the base has flagged stops before it persists or subscribes, so it does not
    // count levels too.
    if (_awakeDestroyObj) return;
    Engine::DontDestroyOnLoad(gameObject());
    Game::Core::NotificationManager::Instance().Init();
    if (IconPromptShown() && RatePromptShown()) return;
    GameManager::OnGameOver.Add(this, &InGamePopUpsController::OnGameOver);
    _listening = true;
}

// The result is ignored, so losses count like wins. With a threshold of 3, the third game over
// triggers the prompt and the flag holds it back from the fourth on.
void InGamePopUpsController::OnGameOver(bool) {
    ++levelCount;
    if (levelCount >= showIconPromptAfterLevels && !IconPromptShown()) SetIconPromptShown(true);
    if (levelCount >= showRatePromptAfterLevels && !RatePromptShown()) {
        // Stored before asking, so the player is not asked again even if no card could be created.
        SetRatePromptShown(true);
        ShowRatePrompt();
    }
}

// A phone's store shows its own rating dialog; elsewhere the game asks with its card, and only the
// player's "Rate it" opens the store page.
void InGamePopUpsController::ShowRatePrompt() {
    const Engine::RuntimePlatform platform = Engine::Application::platform();
    if (platform == Engine::RuntimePlatform::Android || platform == Engine::RuntimePlatform::IPhonePlayer)
        return Game::Core::InAppReviewManager::ShowInAppReview();
    Engine::GameObject* card = Engine::Instantiate(RatePrompt::kTemplate, &transform());
    if (RatePrompt* prompt = card ? card->GetComponent<RatePrompt>() : nullptr) prompt->Show();
}

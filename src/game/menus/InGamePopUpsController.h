#pragma once
#include "framework/helpers/MonoSingleton.h"

// The prompts after levels: once enough levels have ended (wins and losses) the icon prompt is marked
// as reached, and later the player is asked, once per installation, for a rating (the store's dialog
// on a phone, the game's own card on the desktop). Both are kept in the preference store. It survives level loads, so the count runs over the whole session.
class InGamePopUpsController final : public Game::Core::MonoSingleton<InGamePopUpsController> {
    VELMORA_COMPONENT(InGamePopUpsController)
public:
    static constexpr const char* kIconPromptKey = "iconPromptShown";
    static constexpr const char* kRatePromptKey = "ratePromptShown";

    int showIconPromptAfterLevels = 1;
    int showRatePromptAfterLevels = 3;

    static bool IconPromptShown();
    static void SetIconPromptShown(bool shown);
    static bool RatePromptShown();
    static void SetRatePromptShown(bool shown);

    int LevelCount() const { return levelCount; }
    // Whether it follows game overs (not when both prompts were shown before it was created).
    bool Listening() const { return _listening; }

    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnGameOver(bool win);
    void ShowRatePrompt();

    int levelCount = 0;
    bool _listening = false;
};

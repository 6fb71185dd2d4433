#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/timers/Cooldown.h"

// A flying label for each kill that follows the previous one within the streak window (real time):
// the second kill of a streak plays the first label, the third the second, and so on; a streak
// longer than the labels keeps playing the last.
class KillCombinationView final : public Engine::Component {
    VELMORA_COMPONENT(KillCombinationView)
public:
    Game::Core::CooldownUnscaled streakTime{2.5f};
    Engine::Vector2 flyPos{0, 0};
    float flyTime = 0.8f;
    float appearTime = 0.3f;
    float disappearTime = 0.4f;
    std::vector<Engine::Ref<Engine::RectTransform>> transforms;
    std::vector<Engine::Ref<Engine::CanvasGroup>> canvasGroups;

    int Streak() const { return streak; }
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnEnemyDeath();
    void Play(int index);
    void Hide(int index);

    Engine::Vector2 defaultPos{0, 0};
    int streak = 0;
};

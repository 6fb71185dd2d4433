#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// The number of guards left; when the last one falls the number shrinks away and a completion icon
// springs in. Shows nothing until the first guard is announced.
class EnemyCounter final : public Engine::Component {
    VELMORA_COMPONENT(EnemyCounter)
public:
    // A pop of a sixth, growing away from the icon: a doubled number would cover it.
    static constexpr float kPunch = 0.15f, kPunchTime = 0.4f;
    static constexpr float kShrink = 0.25f, kIconScaleIn = 0.4f, kIconDelay = 0.15f;

    Engine::Ref<Engine::TextGraphic> countText;
    Engine::Ref<Engine::Transform> completeIcon;

    int EnemyCount() const { return enemyCount; }
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void OnAnnounceEnemy() { ++enemyCount; }
    void OnEnemyDeath();

    int enemyCount = 0;
    int textValue = 0;
};

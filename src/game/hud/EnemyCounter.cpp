/*
 * Counts guards from their announcement and death events and shows how many are left. The events
 * change only the count; FixedUpdate compares it with the number last written, so several changes
 * between two steps cause one update and one punch. The last death swaps the label for the icon.
 */
#include "game/hud/EnemyCounter.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/enemies/BaseEnemy.h"
#include "game/screens/UITweens.h"

void EnemyCounter::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "countText", countText);
    Engine::Field(v, "completeIcon", completeIcon);
}

void EnemyCounter::Awake() {
    BaseEnemy::OnAnnounceEnemy.Add(this, &EnemyCounter::OnAnnounceEnemy);
    BaseEnemy::OnDeath.Add(this, &EnemyCounter::OnEnemyDeath);
}

void EnemyCounter::FixedUpdate() {
    // Skipping 0 leaves the label untouched before the first announcement.
    if (enemyCount == textValue || enemyCount == 0) return;
    textValue = enemyCount;
    Engine::TextGraphic* label = countText.Get();
    if (!label) return;
    label->SetText(std::to_string(textValue));
    Engine::Transform& t = label->transform();
    Engine::Tweens::Kill(&t, true);
    UITweens::PunchScale(t, Engine::Vector3{kPunch}, kPunchTime);
}

void EnemyCounter::OnEnemyDeath() {
    if (--enemyCount > 0) return;
    // Later announcements are not shown.
    SetEnabled(false);
    if (Engine::TextGraphic* label = countText.Get()) {
        Engine::Transform& t = label->transform();
        Engine::Tweens::Kill(&t, true);
        Engine::Tweens::Scale(t, 0, kShrink);
    }
    if (Engine::Transform* icon = completeIcon.Get()) {
        icon->gameObject().SetActive(true);
        // Starts at zero size, so the active icon stays unseen until the delay has passed.
        icon->SetLocalScale(Engine::Vector3{0});
        Engine::Tweens::Scale(*icon, 1, kIconScaleIn).SetEase(Engine::Ease::OutBack).SetDelay(kIconDelay);
    }
}

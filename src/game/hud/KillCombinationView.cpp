/*
 * Counts enemy deaths that follow each other within the cooldown and flies one label per kill from
 * the second on. Entry i of transforms and entry i of canvasGroups belong to the same label.
 * Playing a label first hides the others, and its fade-out switches its object off at the end.
 */
#include "game/hud/KillCombinationView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/enemies/BaseEnemy.h"
#include "game/screens/UITweens.h"

void KillCombinationView::Reflect(Engine::FieldVisitor& v) {
    using Engine::Field;
    Field(v, "streakTime", streakTime);
    Field(v, "flyPos", flyPos);
    Field(v, "flyTime", flyTime);
    Field(v, "appearTime", appearTime);
    Field(v, "disappearTime", disappearTime);
    Field(v, "transforms", transforms);
    Field(v, "canvasGroups", canvasGroups);
}

void KillCombinationView::Awake() {
    if (transforms.size() != canvasGroups.size())
        Engine::Log::Error("KillCombinationView on '{}': {} labels but {} canvas groups", gameObject().Path(),
                           transforms.size(), canvasGroups.size());
    // Every label takes off from the first one's position, wherever it was placed itself.
    if (!transforms.empty() && transforms.front()) defaultPos = transforms.front()->anchoredPosition;
    BaseEnemy::OnDeath.Add(this, &KillCombinationView::OnEnemyDeath);
}

void KillCombinationView::OnEnemyDeath() {
    // Read before Reset, which starts the window anew.
    const bool newStreak = streakTime.IsElapsed();
    streakTime.Reset();
    if (newStreak) {
        streak = 1;
        return;
    }
    // The sixth kill has previous 5 and asks for label 4; with three labels Play clamps that to 2.
    const int previous = streak++;
    Play(previous - 1);
}

void KillCombinationView::Hide(int index) {
    Engine::RectTransform* label = transforms[static_cast<size_t>(index)].Get();
    Engine::CanvasGroup* group = canvasGroups[static_cast<size_t>(index)].Get();
    if (!label || !label->gameObject().activeSelf()) return;
    // Movement, scale and fade run on three different targets, so each is stopped by itself.
    Engine::Tweens::Kill(label);
    Engine::Tweens::Kill(&label->transform());
    if (group) Engine::Tweens::Kill(group);
    label->gameObject().SetActive(false);
}

void KillCombinationView::Play(int index) {
    // The shorter list sets the limit, so an index fits both even when their lengths differ.
    const int count = static_cast<int>(std::min(transforms.size(), canvasGroups.size()));
    if (index < 0 || count == 0) return;
    index = std::min(index, count - 1);
    Engine::RectTransform* label = transforms[static_cast<size_t>(index)].Get();
    Engine::CanvasGroup* group = canvasGroups[static_cast<size_t>(index)].Get();
    if (!label || !group) return;
    // One label at a time: the newest replaces any still in the air.
    for (int i = 0; i < count; ++i)
        if (i != index) Hide(i);
    Engine::GameObject* object = &label->gameObject();
    object->SetActive(true);
    // The last label can be replayed in mid-flight; its old fade-out would otherwise switch the
    // object off during the new run.
    Engine::Tweens::Kill(label);
    Engine::Tweens::Kill(&label->transform());
    label->anchoredPosition = defaultPos;
    label->transform().SetLocalScale(Engine::Vector3{0});
    Engine::Tweens::Scale(label->transform(), 1, appearTime);
    UITweens::AnchorPos(*label, flyPos, flyTime).SetEase(Engine::Ease::OutCubic).SetDelay(appearTime * 0.2f);
    Engine::Tweens::Kill(group);
    group->alpha = 0;
    UITweens::Fade(*group, 1, appearTime);
    // The delay counts from now: by default the fade-out starts at 0.8 s and ends at 1.2 s.
    UITweens::Fade(*group, 0, disappearTime).SetDelay(flyTime).OnComplete([object] { object->SetActive(false); });
}

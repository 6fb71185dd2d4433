/*
 * Counts down on a label in real time, then hides the pop-up and raises OnFinished. Show picks the
 * text and restarts one Countdown routine, which calls Step for 3, 2 and 1 and ends in Hide once
 * the label has shrunk away.
 */
#include "game/ads/AdsPopUp.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/localization/LocalizedLabel.h"

using Engine::Vector3;

void AdsPopUp::Awake() {
    if (auto* label = countdownText.Get()) labelText = label->text();
    gameObject().SetActive(false);
}

void AdsPopUp::Show() {
    auto* label = countdownText.Get();
    if (!label) return;
    // The previous countdown left the label shrunk to zero.
    label->transform().SetLocalScale(Vector3{1});
    gameObject().SetActive(true);
    // A localized label gives its text in the language known now; the label's own text may have
    // been read before the label set it.
    const auto* localized = label->gameObject().GetComponent<Localization::LocalizedLabel>();
    defaultText = localized ? localized->LocalizedText() : labelText;
    // A countdown still running is stopped first, so two never write the label in turn.
    StopRoutine(countdown);
    countdown = StartRoutine(Countdown());
}

void AdsPopUp::Step(int count) {
    auto* label = countdownText.Get();
    if (!label) return;
    label->SetText(fmt::format("{} {}...", defaultText, count));
    // A punch of 1.05 on every axis: out and back over 0.2 s.
    Engine::Transform& t = label->transform();
    // The old tween ends before the scale is read; from scale 1 the label grows to 2.05 and back.
    Engine::Tweens::Kill(&t, true);
    Engine::Tweens::Scale(t, t.localScale() + Vector3{1.05f}, 0.1f)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .SetRealTime()
        .SetTarget(&t);
}

Engine::Routine AdsPopUp::Countdown() {
    Step(3);
    // At the default 0.7 s the three waits take 2.1 s.
    co_await Engine::WaitForSecondsRealtime{time};
    Step(2);
    co_await Engine::WaitForSecondsRealtime{time};
    Step(1);
    co_await Engine::WaitForSecondsRealtime{time};
    if (auto* label = countdownText.Get()) {
        Engine::Transform& t = label->transform();
        Engine::Tweens::Kill(&t, true);
        Engine::Tweens::Scale(t, Vector3{0}, 0.1f).SetRealTime().SetTarget(&t).OnComplete([this] { Hide(); });
    } else {
        // Without a label there is no tween to wait for.
        Hide();
    }
}

void AdsPopUp::Hide() {
    gameObject().SetActive(false);
    // Listeners are told after the object is switched off.
    OnFinished.Invoke();
}

void AdsPopUp::Reflect(Engine::FieldVisitor& v) {
    using Engine::Field;
    Field(v, "countdownText", countdownText);
    Field(v, "time", time);
}

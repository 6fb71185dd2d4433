/*
 * Opens the exit when the level is cleared and reports the first trigger entry after that as the
 * escape. Two one-way flags keep the order: entries before the clearing are ignored, and a
 * repeated clearing or entry has no effect.
 */
#include "game/level/DoorOpener.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "game/state/GameChannels.h"

namespace {
constexpr float kOpenDelay = 0.5f;  // seconds of game time
constexpr float kOpenDuration = 1.25f;
}  // namespace

void DoorOpener::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "mesh", mesh);
    Engine::Field(v, "openStateRotation", openStateRotation);
    Engine::Field(v, "glow", glow);
    Engine::Field(v, "glowPulse", glowPulse);
}

void DoorOpener::ReflectPlayState(Engine::FieldVisitor& v) {
    // The visitor gets copies, so a value it writes does not change the door.
    bool open = isOpen, escaped = didEscape;
    Engine::Field(v, "isOpen", open);
    Engine::Field(v, "didEscape", escaped);
}

void DoorOpener::Awake() {
    GameManagerChannels::OnLevelCleared.Add(this, &DoorOpener::OnLevelCleared);
    if (Engine::Transform* g = glow.Get()) {
        // The authored scale is kept as the base for each breath; scaling the current value
        // instead would compound from frame to frame.
        glowScale = g->localScale();
        g->gameObject().SetActive(false);
    }
}

void DoorOpener::ShowGlow() {
    glowing = true;
    if (Engine::Transform* g = glow.Get()) g->gameObject().SetActive(true);
}

void DoorOpener::LateUpdate() {
    Engine::Transform* g = glow.Get();
    if (!glowing || !g) return;
    constexpr float k2Pi = 6.2831853f;
    // The breath runs from 0 to 1, so the glow's scale swings between 0.85 and 1.10 of its base.
    // Unscaled time keeps it moving while game time stands still.
    const float breath = 0.5f + 0.5f * std::sin(k2Pi * glowPulse * Engine::Time::unscaledTime());
    g->SetLocalScale(glowScale * (0.85f + 0.25f * breath));
}

void DoorOpener::OnLevelCleared() {
    if (isOpen) return;
    // Set before the delay and swing, so the trigger already counts while the leaf is still
    // closed.
    isOpen = true;
    Engine::Transform* leaf = mesh.Get();
    if (!leaf) {
        ShowGlow();
        return OnOpen.Invoke();
    }
    Engine::Tweens::RotateLocal(*leaf, openStateRotation, kOpenDuration)
        .SetDelay(kOpenDelay)
        .SetEase(Engine::Ease::OutBounce)
        .OnStart([this] {
            ShowGlow();
            OnOpen.Invoke();
        });
}

void DoorOpener::OnTriggerEnter(Engine::Collider&) {
    if (!isOpen || didEscape) return;
    didEscape = true;
    OnPlayerEscape.Invoke();
}

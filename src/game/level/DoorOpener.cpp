#include "game/level/DoorOpener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/state/GameChannels.h"

namespace {
constexpr float kOpenDelay = 0.5f;     // seconds of game time
constexpr float kOpenDuration = 1.25f;
}  // namespace

void DoorOpener::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "mesh", mesh);
    Engine::Field(v, "openStateRotation", openStateRotation);
}

void DoorOpener::ReflectPlayState(Engine::FieldVisitor& v) {
    bool open = isOpen, escaped = didEscape;
    Engine::Field(v, "isOpen", open);
    Engine::Field(v, "didEscape", escaped);
}

void DoorOpener::Awake() { GameManagerChannels::OnLevelCleared.Add(this, &DoorOpener::OnLevelCleared); }

void DoorOpener::OnLevelCleared() {
    if (isOpen) return;
    isOpen = true;
    Engine::Transform* leaf = mesh.Get();
    if (!leaf) return OnOpen.Invoke();
    Engine::Tweens::RotateLocal(*leaf, openStateRotation, kOpenDuration)
        .SetDelay(kOpenDelay)
        .SetEase(Engine::Ease::OutBounce)
        .OnStart([] { OnOpen.Invoke(); });
}

void DoorOpener::OnTriggerEnter(Engine::Collider&) {
    if (!isOpen || didEscape) return;
    didEscape = true;
    OnPlayerEscape.Invoke();
}

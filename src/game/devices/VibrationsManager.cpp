/*
 * Passes haptic requests to the engine's service once Allowed has checked the switch and the
 * cooldown; a refused request is dropped, not queued. Button clicks arrive through the
 * VibroBtnEvents channel, which the instance joins when built and leaves when destroyed.
 */
#include "game/devices/VibrationsManager.h"

#include "engine/core/Instances.h"
#include "game/devices/VibroBtnEvents.h"
#include "game/save/SaveSystem.h"

namespace Game::Core {

VibrationsManager& VibrationsManager::Instance() {
    return Engine::ServiceSlot<VibrationsManager, Engine::SlotLife::Run>::Get<VibrationsManager>();
}

// Building the instance early matters because clicks are heard only once the constructor has
// subscribed.
void VibrationsManager::Create() { Instance(); }

VibrationsManager::VibrationsManager() : _hapticEnabled(SaveSystem::Instance()->Data().HapticEnabled) {
    UI::VibroBtnEvents::OnClick.Add(this, &VibrationsManager::OnVibroClick);
}

// The channel is static and outlives the instance, so the listener must not stay behind.
VibrationsManager::~VibrationsManager() { UI::VibroBtnEvents::OnClick.Remove(this, &VibrationsManager::OnVibroClick); }

void VibrationsManager::SetHapticEnabled(bool enabled) {
    _hapticEnabled = enabled;
    SaveSystem::Instance()->Data().HapticEnabled = enabled;
}

void VibrationsManager::OnVibroClick(Engine::HapticTypes hapticType) {
    if (hapticType != Engine::HapticTypes::None) DoVibro(hapticType);
}

void VibrationsManager::DoVibro(Engine::HapticTypes hapticType) {
    if (!Allowed()) return;
    Engine::Haptics::Service().PlayPreset(hapticType);
    // A preset played at 0 s blocks requests at 0.1 s, custom ones included.
    _hapticCooldown.Reset();
}

void VibrationsManager::DoCustomVibroAndroid(int64_t duration, int32_t intensity) {
    if (Allowed()) Engine::Haptics::Service().PlayVibration(duration, intensity);
}

void VibrationsManager::DoCustomVibroIOS(float intensity, float sharpness) {
    if (Allowed()) Engine::Haptics::Service().PlayTransient(intensity, sharpness);
}

}  // namespace Game::Core

/*
 * Plays haptics through the engine's service behind one gate, Allowed, which combines the saved
 * switch with a cooldown. The single instance is built on first use, copies the switch from the
 * save data and listens for button clicks until it is destroyed.
 */
#include "game/devices/VibrationsManager.h"

#include <memory>

#include "engine/core/ClassState.h"
#include "game/devices/VibroBtnEvents.h"
#include "game/save/SaveSystem.h"

namespace Game::Core {
namespace {
std::unique_ptr<VibrationsManager> instance;
// Dropping the instance also unsubscribes it; the next Instance call builds a new one that reads
// the switch again.
const Engine::ClassState kClassState{[] { instance.reset(); }};
}  // namespace

VibrationsManager& VibrationsManager::Instance() {
    if (!instance) instance.reset(new VibrationsManager());
    return *instance;
}

void VibrationsManager::Create() { Instance(); }

VibrationsManager::VibrationsManager() : _hapticEnabled(SaveSystem::Instance()->Data().HapticEnabled) {
    UI::VibroBtnEvents::OnClick.Add(this, &VibrationsManager::OnVibroClick);
}

VibrationsManager::~VibrationsManager() { UI::VibroBtnEvents::OnClick.Remove(this, &VibrationsManager::OnVibroClick); }

void VibrationsManager::SetHapticEnabled(bool enabled) {
    // Allowed reads only this copy, so both it and the record must change together.
    _hapticEnabled = enabled;
    SaveSystem::Instance()->Data().HapticEnabled = enabled;
}

void VibrationsManager::OnVibroClick(Engine::HapticTypes hapticType) {
    if (hapticType != Engine::HapticTypes::None) DoVibro(hapticType);
}

void VibrationsManager::DoVibro(Engine::HapticTypes hapticType) {
    if (!Allowed()) return;
    Engine::Haptics::Service().PlayPreset(hapticType);
    // A refused call does not extend the wait: after a preset at 0 s, one at 0.1 s is dropped and
    // one at 0.25 s plays.
    _hapticCooldown.Reset();
}

void VibrationsManager::DoCustomVibroAndroid(int64_t duration, int32_t intensity) {
    if (Allowed()) Engine::Haptics::Service().PlayVibration(duration, intensity);
}

void VibrationsManager::DoCustomVibroIOS(float intensity, float sharpness) {
    if (Allowed()) Engine::Haptics::Service().PlayTransient(intensity, sharpness);
}

}  // namespace Game::Core

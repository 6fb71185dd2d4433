#pragma once
#include "engine/core/Event.h"
#include "engine/services/Haptics.h"

namespace Game::UI {

// The class-wide click channel of the game's button: every click carries the button's haptic kind.
// The button derives from this, so the channel reads as VibroBtn::OnClick.
struct VibroBtnEvents {
    static inline Engine::Event<Engine::HapticTypes> OnClick{"VibroBtn.OnClick"};
};

}  // namespace Game::UI

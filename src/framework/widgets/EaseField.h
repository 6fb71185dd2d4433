#pragma once
#include <string_view>

#include "engine/core/Ease.h"
#include "engine/core/Reflect.h"

namespace Game::UI {

// Reads and writes an easing setting by its name ("InOutSine") or number.
void EaseField(Engine::FieldVisitor& v, std::string_view name, Engine::Ease& ease);

}  // namespace Game::UI

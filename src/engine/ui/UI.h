#pragma once
// The UI canvas system's public set.
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {
// Registers the UI component types by name for data files.
void RegisterUITypes();
}  // namespace Engine

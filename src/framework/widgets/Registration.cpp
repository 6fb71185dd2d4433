/*
 * Hands the concrete widget components to the engine's type registry in a single call.
 */
#include "framework/widgets/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/widgets/BarUI.h"
#include "framework/widgets/ClickableUIElement.h"
#include "framework/widgets/ScaleRectByScreenWidth.h"
#include "framework/widgets/TextHandler.h"
#include "framework/widgets/TextValueUpdater.h"
#include "framework/widgets/Toggles.h"

namespace Game {

void RegisterWidgetTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<UI::BarUI>();
    // The plain element and its tinted subclass can both be placed on objects, so each has its own
    // entry.
    TypeRegistry::RegisterComponent<UI::ClickableUIElement>();
    TypeRegistry::RegisterComponent<UI::ColoredClickableUIElement>();
    TypeRegistry::RegisterComponent<UI::ScaleRectByScreenWidth_Generic>();
    TypeRegistry::RegisterComponent<UI::TextHandler>();
    TypeRegistry::RegisterComponent<UI::TextHandlerController>();
    TypeRegistry::RegisterComponent<UI::TextValueUpdater>();
    // CustomToggle has no entry because its UpdateState is pure virtual; its two concrete toggles
    // stand here instead.
    TypeRegistry::RegisterComponent<UI::ImageToggle>();
    TypeRegistry::RegisterComponent<UI::SpriteToggle>();
}

}  // namespace Game

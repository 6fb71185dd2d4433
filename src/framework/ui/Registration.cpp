/*
 * Adds the UI components to the engine's type registry, with one call for each class.
 */
#include "framework/ui/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "framework/ui/CanvasMovableTransition.h"
#include "framework/ui/CanvasTransition.h"
#include "framework/ui/SceneUIContainer.h"
#include "framework/ui/UICanvasContainer.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIPopup.h"

namespace Game {

// The shared CanvasTransition base has no entry, since its Fade is pure virtual and it cannot be
// created; a new concrete transition needs its own line.
void RegisterUIFrameworkTypes() {
    Engine::TypeRegistry::RegisterComponent<UI::UIManager>();
    Engine::TypeRegistry::RegisterComponent<UI::UICanvasContainer>();
    Engine::TypeRegistry::RegisterComponent<UI::SceneUIContainer>();
    Engine::TypeRegistry::RegisterComponent<UI::UICanvasController>();
    Engine::TypeRegistry::RegisterComponent<UI::UIPopup>();
    Engine::TypeRegistry::RegisterComponent<UI::CanvasGroupAlphaTransition>();
    Engine::TypeRegistry::RegisterComponent<UI::CanvasMovableTransition>();
}

}  // namespace Game

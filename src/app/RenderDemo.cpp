#include "app/RenderDemo.h"

#include "engine/ui/UI.h"

namespace App {

void RenderDemo::Awake() { Engine::BuildRenderDemo(); }

}  // namespace App

#include "framework/scenes/SceneSetupper.h"

#include "engine/core/Log.h"
#include "framework/pools/PoolManager.h"
#include "framework/ui/SceneUIContainer.h"
#include "framework/ui/UIManager.h"

namespace Game::Core {

// The managers are app-wide services of the first scene; a scene that can also be started on its own
// holds copies of them ahead of its setupper, which give way to the live ones.
void SceneSetupper::Awake() {
    if (PoolManager* pools = PoolManager::ExistingInstance()) pools->DeactivateActivePoolObjects();
    if (UI::UIManager* canvases = UI::UIManager::instance()) canvases->OnSceneChanged();
    OnSceneSetup();
}

void SceneSetupper::OnSceneSetup() {
    UI::SceneUIContainer* container = FindComponent<UI::SceneUIContainer>();
    if (!container) return;
    if (!UI::UIManager::instance())
        Engine::Log::Error("SceneSetupper on '{}': no UIManager is live, so the scene's canvases stay hidden",
                           gameObject().Path());
    container->Setup();
}

}  // namespace Game::Core

/*
 * Hooks the renderer into the frame loop: a single system object updates the live render
 * components after LateUpdate and draws the scene in the render step.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/LiveList.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Window.h"
#include "engine/render/CharacterPoser.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VirtualCamera.h"

namespace Engine {
namespace {

class SceneRenderSystem final : public FrameSystem {
public:
    SceneRenderSystem() : FrameSystem(FrameSlot::SceneRender) {}

    void PostLateUpdate() override {
        for (ParticleSystem* p : LiveList<ParticleSystem>::All())
            p->Simulate(p->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
        for (TrailRenderer* t : LiveList<TrailRenderer>::All()) t->Record(Time::time());
        for (CharacterPoser* c : LiveList<CharacterPoser>::All()) c->Apply();
        for (VirtualCamera* v : LiveList<VirtualCamera>::All()) {
            v->UpdatePose();
            if (CameraNoise* n = v->noise()) n->Advance(Time::unscaledDeltaTime());
        }
        // Comes after the loop above, so the directors run once the virtual cameras' poses and
        // noise have been advanced for this frame.
        for (CameraDirector* d : LiveList<CameraDirector>::All()) d->Drive(Time::unscaledDeltaTime());
    }

    void Render() override {
        if (Window::HasGLContext()) DrawScene();
    }
};

}  // namespace

void RenderSystem::EnsureInstalled() {
    // Built on the first call and kept until the program ends; later calls hand the same object to
    // AddSystem.
    static SceneRenderSystem system;
    Runtime::AddSystem(system);
}

}  // namespace Engine

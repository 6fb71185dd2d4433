/*
 * Chooses between a shared material and a private copy, and keeps the renderer in the live list
 * while it is enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

static Material& DefaultLit() {
    static Material m(ShaderKind::Lit);
    return m;
}

Material& MeshRenderer::sharedMaterial() const { return shared_ ? *shared_ : DefaultLit(); }

void MeshRenderer::SetSharedMaterial(Material* m) {
    shared_ = m;
    // The private copy would otherwise still be drawn instead of the new material. References
    // obtained from material() end here.
    own_.reset();
}

// Later changes to the shared material do not reach the copy.
Material& MeshRenderer::material() {
    if (!own_) own_ = std::make_unique<Material>(sharedMaterial());
    return *own_;
}

MeshFilter* MeshRenderer::filter() const { return gameObject().GetComponent<MeshFilter>(); }

void MeshRenderer::Reflect(FieldVisitor& v) { Field(v, "material", shared_); }

void MeshRenderer::OnEnable() {
    RenderSystem::EnsureInstalled();
    LiveList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    LiveList<MeshRenderer>::Remove(this);
    RenderSystem::Forget(*this);
}

}  // namespace Engine

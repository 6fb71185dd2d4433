#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace Engine {

class MeshFilter;

// Draws the mesh of the MeshFilter on the same object with a material.
class MeshRenderer final : public Component {
    VELMORA_COMPONENT(MeshRenderer)
public:
    // The material as shared with other renderers (an asset, or the default lit white).
    Material& sharedMaterial() const;
    void SetSharedMaterial(Material* m);
    // This renderer's own material: copied from the shared one on first use, so writes stay local.
    Material& material();
    // What is drawn: the own copy once there is one, else the shared material.
    const Material& drawnMaterial() const { return own_ ? *own_ : sharedMaterial(); }

    MeshFilter* filter() const;
    void Reflect(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Material* shared_ = nullptr;
    std::unique_ptr<Material> own_;
};

}  // namespace Engine

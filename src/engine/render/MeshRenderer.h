#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/LiveList.h"
#include "engine/render/Material.h"

namespace Engine {

class Mesh;
class MeshFilter;

// What the renderer's backend last drew for a renderer, so that renderers that stay put can be
// merged into one buffer per material and leave it the moment anything about them changes.
struct DrawRecord {
    glm::mat4 model{0.f};
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0;
    const Material* material = nullptr;
    int stillFrames = 0;    // frames drawn with all of the above unchanged
    int settleFrames = 30;  // needed before merging; doubled each time a merged renderer moves
    int batch = -1;         // the merged buffer holding it, or -1
};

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
    DrawRecord& drawRecord() { return record_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Material* shared_ = nullptr;
    std::unique_ptr<Material> own_;
    DrawRecord record_;
    LiveList<MeshRenderer>::Room listRoom_;
};

}  // namespace Engine

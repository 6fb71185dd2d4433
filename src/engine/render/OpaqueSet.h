#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Material;
class MeshRenderer;

// One mesh's world matrix and normal matrix, seven columns as the lit shader fetches them.
struct InstanceData {
    glm::vec4 columns[7];
};

// Renderers that stayed put for a while, merged into one world-space mesh per material.
struct StaticBatch {
    const Material* material = nullptr;
    Mesh mesh;
    std::vector<MeshRenderer*> members;
    bool dirty = false;
};

// One mesh and material shared by the dynamic renderers at instances [first, first + count).
// Mirrored renderers (a negative scale turns their triangles inside out) are grouped apart.
struct InstanceGroup {
    Mesh* mesh = nullptr;
    const Material* material = nullptr;
    bool mirrored = false;
    int first = 0;
    int count = 0;
};

// The frame's renderers sorted for drawing. Lit renderers whose pose, mesh and material have not
// changed for their settle time join their material's static batch, and leave it on the frame
// anything of theirs changes (then need twice as long to join again, so something that moves now
// and then stops costing rebuilds). The others are grouped by mesh and material for instanced
// draws. Transparent renderers are listed apart. Bookkeeping only: no GL here.
class OpaqueSet {
public:
    void Collect();
    void Forget(MeshRenderer& renderer);
    void Reset();

    std::span<const std::unique_ptr<StaticBatch>> batches() const { return batches_; }
    std::span<const InstanceGroup> groups() const { return groups_; }
    // Instance 0 is the identity, for the static batches.
    std::span<const InstanceData> instances() const { return instances_; }
    // In the order they were enabled; the caller sorts them for blending.
    std::vector<MeshRenderer*>& transparent() { return transparent_; }

private:
    struct Dynamic {
        int group;
        glm::mat4 model;
    };
    void Join(MeshRenderer& r);
    void Leave(MeshRenderer& r);
    void Rebuild(StaticBatch& b);
    int GroupOf(Mesh* mesh, const Material* material, bool mirrored);

    std::vector<std::unique_ptr<StaticBatch>> batches_;
    std::vector<InstanceGroup> groups_;
    std::vector<InstanceData> instances_;
    std::vector<Dynamic> dynamic_;
    std::vector<int> cursor_;
    std::vector<MeshRenderer*> transparent_;
    std::vector<Vector3> positions_, normals_;
    std::vector<uint32_t> indices_;
};

}  // namespace Engine

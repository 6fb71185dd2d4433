#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Primitives.h"

namespace Engine {

// Holds the mesh a renderer on the same object draws: a shared primitive, or a mesh the filter owns
// (for geometry rebuilt by code).
class MeshFilter final : public Component {
    VELMORA_COMPONENT(MeshFilter)
public:
    Mesh* mesh() const;
    // The filter's own mesh, created empty on first use.
    Mesh& ownMesh();
    void SetPrimitive(PrimitiveType type);
    // A mesh owned elsewhere (it must outlive the filter); null falls back to the primitive.
    void SetSharedMesh(Mesh* mesh) { external_ = mesh; }

    void Reflect(FieldVisitor& v) override;

private:
    bool usePrimitive_ = true;
    PrimitiveType primitive_ = PrimitiveType::Box;
    std::unique_ptr<Mesh> own_;
    Mesh* external_ = nullptr;
};

}  // namespace Engine

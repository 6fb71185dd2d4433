/*
 * Picks the mesh to draw: an external one wins, then the filter's own, unless the primitive is
 * selected.
 */
#include "engine/render/MeshFilter.h"

namespace Engine {

Mesh* MeshFilter::mesh() const {
    if (external_) return external_;
    if (own_ && !usePrimitive_) return own_.get();
    return usePrimitive_ ? &PrimitiveMesh(primitive_) : nullptr;
}

Mesh& MeshFilter::ownMesh() {
    if (!own_) own_ = std::make_unique<Mesh>();
    usePrimitive_ = false;
    external_ = nullptr;
    return *own_;
}

// The own mesh is kept, so a later ownMesh call brings it back with its old geometry.
void MeshFilter::SetPrimitive(PrimitiveType type) {
    primitive_ = type;
    usePrimitive_ = true;
    external_ = nullptr;
}

void MeshFilter::Reflect(FieldVisitor& v) {
    Field(v, "usePrimitive", usePrimitive_);
    Field(v, "primitive", primitive_);
}

}  // namespace Engine

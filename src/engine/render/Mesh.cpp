/*
 * Stores mesh data on the CPU and raises a version number when it changes, which tells the backend
 * to upload again. Vertices come first, since the triangle setters check their indices against the
 * current vertex count. Either the mesh's own index list or a shared one is in force, and the
 * highest vertex it names is remembered so that later vertex changes need no new scan.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

namespace {
size_t VerticesNamed(std::span<const uint32_t> t) {
    uint32_t highest = 0;
    for (uint32_t i : t) highest = std::max(highest, i);
    // The sum is made in size_t, so the highest 32-bit index cannot wrap to 0. For {0, 2, 1} the
    // result is 3.
    return t.empty() ? 0 : size_t{highest} + 1;
}
}  // namespace

SharedTriangles::SharedTriangles(std::vector<uint32_t> list)
    : indices(std::move(list)), verticesNamed(VerticesNamed(indices)) {}

// A unique_ptr with a function pointer as deleter needs one from the start; this one does nothing
// and stays until SetBuffers replaces it.
Mesh::Mesh() : buffers_(nullptr, [](MeshBuffers*) {}) {}
Mesh::~Mesh() = default;

template <class T>
void Mesh::Assign(std::vector<T>& to, std::span<const T> from) {
    // Grown by doubling, as assign alone would reallocate to the exact size each time a mesh that
    // is rebuilt every frame (a vision fan opening) gets a little larger.
    if (from.size() > to.capacity()) to.reserve(std::max(from.size(), to.capacity() * 2));
    to.assign(from.begin(), from.end());
    ++version_;
}

void Mesh::Clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    shared_ = nullptr;
    verticesNamed_ = 0;
    ++version_;
}

// Leaves the version alone, as both callers raise it themselves. With 4 vertices named, shrinking
// to 3 drops the list, while growing to 8 keeps it.
void Mesh::DropTrianglesPastVertices() {
    if (verticesNamed_ <= vertices_.size()) return;
    triangles_.clear();
    shared_ = nullptr;
    verticesNamed_ = 0;
}

void Mesh::SetVertices(std::span<const Vector3> v) {
    Assign(vertices_, v);
    DropTrianglesPastVertices();
}

std::span<Vector3> Mesh::WriteVertices(size_t count) {
    vertices_.resize(count);
    DropTrianglesPastVertices();
    ++version_;
    return vertices_;
}

std::span<Vector2> Mesh::WriteUVs(size_t count) {
    uvs_.resize(count);
    ++version_;
    return uvs_;
}

std::span<Color> Mesh::WriteColors(size_t count) {
    colors_.resize(count);
    ++version_;
    return colors_;
}

void Mesh::SetNormals(std::span<const Vector3> n) { Assign(normals_, n); }
void Mesh::SetUVs(std::span<const Vector2> uv) { Assign(uvs_, uv); }
void Mesh::SetColors(std::span<const Color> c) { Assign(colors_, c); }

void Mesh::SetTriangles(std::span<const uint32_t> t) {
    shared_ = nullptr;
    const size_t named = VerticesNamed(t);
    if (t.size() % 3 != 0)
        Log::Error("Mesh.SetTriangles: {} indices is not a whole number of triangles", t.size());
    else if (named > vertices_.size())
        Log::Error("Mesh.SetTriangles: index {} is out of bounds ({} vertices)", named - 1, vertices_.size());
    else {
        Assign(triangles_, t);
        verticesNamed_ = named;
        return;
    }
    triangles_.clear();
    verticesNamed_ = 0;
    ++version_;
}

void Mesh::SetTriangles(const SharedTriangles& t) {
    // Comparing addresses is enough, as the members of a SharedTriangles are const. A dropped list
    // leaves shared_ null, so setting it again takes effect.
    if (shared_ == &t) return;
    if (t.indices.size() % 3 != 0 || t.verticesNamed > vertices_.size()) {
        SetTriangles(std::span(t.indices));  // refused, with its error
        return;
    }
    triangles_.clear();
    shared_ = &t;
    verticesNamed_ = t.verticesNamed;
    ++version_;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3{0, 0, 0});
    const std::span<const uint32_t> t = triangles();
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const uint32_t a = t[i], b = t[i + 1], c = t[i + 2];
        // Clockwise seen from the front in this left-handed frame.
        const Vector3 n = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in the normal of a shared vertex.
        normals_[a] += n;
        normals_[b] += n;
        normals_[c] += n;
    }
    for (auto& n : normals_) n = SafeNormalize(n);
    ++version_;
}

}  // namespace Engine

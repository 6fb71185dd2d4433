#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct MeshBuffers;  // GPU side, owned by the renderer's backend

// A triangle list built once and set on many meshes (every vision fan of one ray count): a mesh keeps a
// reference instead of a copy, so the list must outlive the meshes it is set on.
struct SharedTriangles {
    explicit SharedTriangles(std::vector<uint32_t> list);
    const std::vector<uint32_t> indices;
    const size_t verticesNamed;  // one past the highest vertex named
};

// Triangle geometry in the owner's local space. Meshes rebuilt every frame keep their storage:
// Clear and the setters reuse capacity, and the GPU buffers grow only when the data outgrows them.
// Triangles always name existing vertices: fewer vertices than they need drop them (set them again).
// A triangle faces the side from which its corners run clockwise (left-handed space): lit meshes
// are seen from that side only.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    void Clear();  // drops the data, keeps the storage
    void SetVertices(std::span<const Vector3> v);
    // For meshes rewritten every frame: `count` entries to fill in place, in reused storage. Triangles
    // stay as they are (and need no new check) while the vertices they name are still there.
    std::span<Vector3> WriteVertices(size_t count);
    std::span<Vector2> WriteUVs(size_t count);
    std::span<Color> WriteColors(size_t count);
    void SetNormals(std::span<const Vector3> n);
    void SetUVs(std::span<const Vector2> uv);
    void SetColors(std::span<const Color> c);
    // Indices must name existing vertices; bad ones drop the whole triangle list with an error.
    void SetTriangles(std::span<const uint32_t> t);
    // Setting the list a mesh already carries changes nothing (the version stays).
    void SetTriangles(const SharedTriangles& t);
    void RecalculateNormals();  // toward each triangle's front

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<Vector3>& normals() const { return normals_; }
    const std::vector<Vector2>& uvs() const { return uvs_; }
    const std::vector<Color>& colors() const { return colors_; }
    std::span<const uint32_t> triangles() const {
        return shared_ ? std::span(shared_->indices) : std::span(triangles_);
    }
    size_t vertexCount() const { return vertices_.size(); }

    // Bumped on every change; the backend re-uploads when it differs from what it sent.
    uint64_t version() const { return version_; }
    MeshBuffers* buffers() const { return buffers_.get(); }
    void SetBuffers(std::unique_ptr<MeshBuffers, void (*)(MeshBuffers*)> b) { buffers_ = std::move(b); }

private:
    template <class T>
    void Assign(std::vector<T>& to, std::span<const T> from);
    void DropTrianglesPastVertices();

    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uvs_;
    std::vector<Color> colors_;
    std::vector<uint32_t> triangles_;
    const SharedTriangles* shared_ = nullptr;  // in place of triangles_ when set
    size_t verticesNamed_ = 0;                 // one past the highest vertex the triangles name
    uint64_t version_ = 1;
    std::unique_ptr<MeshBuffers, void (*)(MeshBuffers*)> buffers_;
};

}  // namespace Engine

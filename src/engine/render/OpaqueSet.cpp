/*
 * Sorts the enabled renderers that have a mesh into merged static batches, instanced groups and a
 * transparent list. Each renderer's DrawRecord carries its state from one Collect to the next: a
 * still counter leads to Join, a change leads to Leave, and both only mark the batch dirty. Dirty
 * batches are rebuilt at the end of Collect, so several changes cost one rebuild. A record refers
 * to its batch by index, so emptied batches stay in place until Reset.
 */
#include "engine/render/OpaqueSet.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {
namespace {

// Caps both the settle time and the still counter, so the counter can still reach the longest
// wait: 30 doubles up to 15360, then stops at 16384.
constexpr int kMaxSettleFrames = 1 << 14;

// A scale of (-1, 1, 1) has determinant -1 and counts as mirrored; (-1, -1, 1) has 1, as it is
// only a half turn.
bool Mirrored(const glm::mat4& model) { return glm::determinant(glm::mat3(model)) < 0.f; }

InstanceData Instance(const glm::mat4& model) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    InstanceData d;
    for (int i = 0; i < 4; ++i) d.columns[i] = model[i];
    for (int i = 0; i < 3; ++i) d.columns[4 + i] = glm::vec4(normal[i], 0);
    return d;
}

}  // namespace

void OpaqueSet::Collect() {
    transparent_.clear();
    groups_.clear();
    dynamic_.clear();
    instances_.clear();
    instances_.push_back(Instance(glm::mat4(1)));
    for (MeshRenderer* r : LiveList<MeshRenderer>::All()) {
        DrawRecord& rec = r->drawRecord();
        MeshFilter* f = r->filter();
        Mesh* mesh = f ? f->mesh() : nullptr;
        const Material& material = r->drawnMaterial();
        if (!mesh || material.shader() == ShaderKind::UnlitTransparent) {
            if (rec.batch >= 0) Leave(*r);
            if (mesh) transparent_.push_back(r);
            continue;
        }
        const glm::mat4 model = r->transform().localToWorldMatrix();
        // The material is compared by address: a colour changed in place keeps the batch, as the
        // merged mesh holds no colour.
        if (rec.mesh == mesh && rec.meshVersion == mesh->version() && rec.material == &material && rec.model == model) {
            rec.stillFrames = std::min(rec.stillFrames + 1, kMaxSettleFrames);
        } else {
            if (rec.batch >= 0) {
                Leave(*r);
                rec.settleFrames = std::min(rec.settleFrames * 2, kMaxSettleFrames);
            }
            rec.mesh = mesh;
            rec.meshVersion = mesh->version();
            rec.material = &material;
            rec.model = model;
            rec.stillFrames = 0;
        }
        // A renderer that joins here is not listed as dynamic as well, so it is drawn once. The
        // counter starts at 0, so a settle time of 30 means joining on the 31st frame in place.
        if (rec.batch < 0 && rec.stillFrames >= rec.settleFrames) Join(*r);
        if (rec.batch < 0) dynamic_.push_back({GroupOf(mesh, &material, Mirrored(model)), model});
    }
    // Instances in group order, each group's renderers in the order they were enabled.
    cursor_.clear();
    // Instance 0 is taken, so groups of 2 and 3 start at 1 and 3, and the array ends up with 6
    // entries.
    int next = static_cast<int>(instances_.size());
    for (InstanceGroup& g : groups_) {
        g.first = next;
        cursor_.push_back(next);
        next += g.count;
    }
    instances_.resize(static_cast<size_t>(next));
    for (const Dynamic& d : dynamic_)
        instances_[static_cast<size_t>(cursor_[static_cast<size_t>(d.group)]++)] = Instance(d.model);
    for (auto& b : batches_)
        if (b->dirty) Rebuild(*b);
}

int OpaqueSet::GroupOf(Mesh* mesh, const Material* material, bool mirrored) {
    for (size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].mesh == mesh && groups_[i].material == material && groups_[i].mirrored == mirrored) {
            ++groups_[i].count;
            return static_cast<int>(i);
        }
    groups_.push_back({mesh, material, mirrored, 0, 1});
    return static_cast<int>(groups_.size()) - 1;
}

void OpaqueSet::Join(MeshRenderer& r) {
    DrawRecord& rec = r.drawRecord();
    StaticBatch* chosen = nullptr;
    // An emptied batch still names its old material, so only one with members counts as a match.
    // Empty ones are reused for any material before a new one is made.
    for (auto& b : batches_)
        if (b->material == rec.material && !b->members.empty()) chosen = b.get();
    for (size_t i = 0; !chosen && i < batches_.size(); ++i)
        if (batches_[i]->members.empty()) chosen = batches_[i].get();
    if (!chosen) chosen = batches_.emplace_back(std::make_unique<StaticBatch>()).get();
    chosen->material = rec.material;
    chosen->members.push_back(&r);
    chosen->dirty = true;
    for (size_t i = 0; i < batches_.size(); ++i)
        if (batches_[i].get() == chosen) rec.batch = static_cast<int>(i);
}

void OpaqueSet::Leave(MeshRenderer& r) {
    DrawRecord& rec = r.drawRecord();
    if (static_cast<size_t>(rec.batch) >= batches_.size()) {  // the batches were reset under it
        rec.batch = -1;
        return;
    }
    StaticBatch& b = *batches_[static_cast<size_t>(rec.batch)];
    std::erase(b.members, &r);
    b.dirty = true;
    rec.batch = -1;
}

// Needed before a renderer goes away, as Rebuild follows the member pointers. The settle time also
// returns to its default of 30.
void OpaqueSet::Forget(MeshRenderer& r) {
    if (r.drawRecord().batch >= 0) Leave(r);
    r.drawRecord() = {};
}

// World-space copies of the members' meshes; normals go through each member's normal matrix
// unnormalized, as the shader would have taken them. A mirrored member's triangles are turned back
// to face outward.
void OpaqueSet::Rebuild(StaticBatch& b) {
    b.dirty = false;
    positions_.clear();
    normals_.clear();
    indices_.clear();
    for (MeshRenderer* r : b.members) {
        const DrawRecord& rec = r->drawRecord();
        const Mesh& m = *rec.mesh;
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(rec.model));
        // A member that follows a 24-vertex mesh has base 24, so its index 3 becomes 27.
        const uint32_t base = static_cast<uint32_t>(positions_.size());
        const bool hasNormals = m.normals().size() == m.vertexCount();
        for (size_t i = 0; i < m.vertexCount(); ++i) {
            positions_.push_back(Vector3(rec.model * Vector4(m.vertices()[i], 1)));
            normals_.push_back(normal * (hasNormals ? m.normals()[i] : Vector3{0, 1, 0}));
        }
        const auto& t = m.triangles();
        const bool mirrored = Mirrored(rec.model);
        for (size_t i = 0; i + 2 < t.size(); i += 3)
            indices_.insert(indices_.end(),
                            {base + t[i], base + t[mirrored ? i + 2 : i + 1], base + t[mirrored ? i + 1 : i + 2]});
    }
    b.mesh.Clear();
    // Vertices go in before triangles, as SetTriangles checks the indices against them.
    b.mesh.SetVertices(positions_);
    b.mesh.SetNormals(normals_);
    b.mesh.SetTriangles(indices_);
}

// Runs once the scenes are gone, when every renderer has left its batch.
void OpaqueSet::Reset() {
    batches_.clear();
    groups_.clear();
    instances_.clear();
    dynamic_.clear();
    transparent_.clear();
}

}  // namespace Engine

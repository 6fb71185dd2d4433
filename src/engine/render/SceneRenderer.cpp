// The OpenGL side of the scene: mesh buffers, the lit and unlit programs, and the passes.
#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLState.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OpaqueSet.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneTarget.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

// The values serve both as vertex attribute locations and as indices into the MeshBuffers arrays;
// kAttributes is their count.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUV = 2, kColor = 3, kAttributes = 4 };

// The GL side of one Mesh. Prepare creates it and attaches it to the mesh with DeleteBuffers as
// its deleter.
struct MeshBuffers {
    GLuint vao = 0, ebo = 0;
    GLuint vbo[kAttributes] = {};
    size_t capacity[kAttributes] = {};  // bytes
    // In bytes, like the capacities above.
    size_t indexCapacity = 0;
    uint64_t uploaded = 0;  // mesh version last sent
    // Whether the stream had one element per vertex at the last upload; Draw supplies a constant
    // where it had not.
    bool present[kAttributes] = {};
    GLsizei indexCount = 0;
};

namespace {

// The instance matrices are texels of an RGBA float texture, kInstanceRow to a row (shaders/lit.vert
// reads them at the same width); WebGL2 has no buffer textures.
constexpr GLsizei kInstanceRow = 1024;
// A texel carries one vec4, so the size of InstanceData has to stay a multiple of 16 bytes.
constexpr GLsizei kTexelsPerInstance = sizeof(InstanceData) / sizeof(glm::vec4);

constexpr GLint kInstanceUnit = 2;  // the UI's font atlases use units 0 and 1

// One set of locations for both programs. A uniform that a program lacks stays at -1, which GL
// ignores when it is set.
struct Program {
    GLuint id = 0;
    GLint model = -1, viewProjection = -1, firstInstance = -1, color = -1, shadowColor = -1;
    GLint toLight = -1, lightColor = -1, ambient = -1, softDisc = -1;
    void Load(const char* name, const char* vs, const char* fs) {
        id = GL::CompileProgram(name, vs, fs);
        // A zero id marks a program that is not available; DrawCamera tests it and leaves out the
        // passes that need it.
        if (!id) return;
        model = glGetUniformLocation(id, "uModel");
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        firstInstance = glGetUniformLocation(id, "uFirstInstance");
        if (GLint instances = glGetUniformLocation(id, "uInstances"); instances >= 0) {
            // glUniform acts on the program in use, hence the bind. The unit is fixed, so setting
            // the sampler once per load is enough.
            glUseProgram(id);
            glUniform1i(instances, kInstanceUnit);
        }
        color = glGetUniformLocation(id, "uColor");
        shadowColor = glGetUniformLocation(id, "uShadowColor");
        toLight = glGetUniformLocation(id, "uToLight");
        lightColor = glGetUniformLocation(id, "uLightColor");
        ambient = glGetUniformLocation(id, "uAmbient");
        softDisc = glGetUniformLocation(id, "uSoftDisc");
    }
};

struct SceneState {
    bool loaded = false;
    Program lit, unlit;
    OpaqueSet opaque;
    GLuint instanceTexture = 0;
    GLsizei instanceRows = 0;  // the texture's height
    Mesh scratch;              // particles, trails and shadows of one pass, rebuilt into the same storage
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<Camera*> cameras;
};
SceneState& S() {
    static SceneState* s = new SceneState;  // outlives static meshes' teardown
    return *s;
}

void DeleteBuffers(MeshBuffers* b) {
    // Without a context there is nothing left to delete in GL, and just the record itself is
    // freed. A null pointer is accepted.
    if (b && Window::HasGLContext()) {
        glDeleteBuffers(kAttributes, b->vbo);
        glDeleteBuffers(1, &b->ebo);
        glDeleteVertexArrays(1, &b->vao);
    }
    delete b;
}

// GL objects belong to the window's context: the next context compiles and uploads afresh.
const ClassState kClassState{[] {
    auto& s = S();
    const bool context = Window::HasGLContext();
    if (context && s.loaded) {
        for (const Program* p : {&s.lit, &s.unlit}) glDeleteProgram(p->id);
        glDeleteTextures(1, &s.instanceTexture);
    }
    s.lit = {};
    s.unlit = {};
    s.opaque.Reset();
    s.instanceTexture = 0;
    s.instanceRows = 0;
    GL::ReleaseSceneTarget(context);
    // With no buffers attached, the next Prepare of the scratch mesh generates new ones.
    s.scratch.SetBuffers({nullptr, &DeleteBuffers});
    // Lets LoadPrograms compile again at the next DrawScene.
    s.loaded = false;
}};

// Orphans the store when the data outgrows it, then writes in place: no stall, no reallocation
// once a rebuilt mesh has reached its largest size.
void Upload(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    GL::CountStateChanges();
    if (bytes > capacity) {
        // Doubling keeps a slowly growing mesh from reallocating each time: at a capacity of 1000
        // bytes, 1200 bytes give a store of 2000, while 5000 bytes give exactly 5000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Brings the mesh's GL buffers up to its current version, creating them on first use. When nothing
// changed it returns without binding the vertex array, so callers must bind it themselves.
MeshBuffers& Prepare(Mesh& mesh) {
    if (!mesh.buffers()) {
        auto* b = new MeshBuffers;
        glGenVertexArrays(1, &b->vao);
        glGenBuffers(kAttributes, b->vbo);
        glGenBuffers(1, &b->ebo);
        mesh.SetBuffers({b, &DeleteBuffers});
    }
    MeshBuffers& b = *mesh.buffers();
    if (b.uploaded == mesh.version()) return b;
    GL::BindVertexArray(b.vao);
    const size_t n = mesh.vertexCount();
    auto attribute = [&](Attribute a, const void* data, size_t count, size_t elementBytes, GLint components) {
        // A stream whose length differs from the vertex count is switched off, not read past its
        // end: 24 vertices with no colours leave kColor disabled.
        b.present[a] = count == n && n > 0;
        GL::CountStateChanges();
        if (!b.present[a]) {
            glDisableVertexAttribArray(a);
            return;
        }
        Upload(GL_ARRAY_BUFFER, b.vbo[a], b.capacity[a], data, count * elementBytes);
        // The pointer call records whichever buffer is bound to GL_ARRAY_BUFFER, so it has to
        // follow Upload, which binds this stream's buffer.
        glVertexAttribPointer(a, components, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(a);
        GL::CountStateChanges();
    };
    attribute(kPosition, mesh.vertices().data(), mesh.vertices().size(), sizeof(Vector3), 3);
    attribute(kNormal, mesh.normals().data(), mesh.normals().size(), sizeof(Vector3), 3);
    attribute(kUV, mesh.uvs().data(), mesh.uvs().size(), sizeof(Vector2), 2);
    attribute(kColor, mesh.colors().data(), mesh.colors().size(), sizeof(Color), 4);
    // The element buffer binding is part of the vertex array, so b.vao must already be bound here.
    Upload(GL_ELEMENT_ARRAY_BUFFER, b.ebo, b.indexCapacity, mesh.triangles().data(),
           mesh.triangles().size() * sizeof(uint32_t));
    b.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    b.uploaded = mesh.version();
    return b;
}

// `instances` copies of the mesh (the lit program reads which from its instance buffer).
void Draw(Mesh& mesh, GLsizei instances = 1) {
    MeshBuffers& b = Prepare(mesh);
    if (b.indexCount == 0) return;
    // Needed even after Prepare, which skips the bind for an unchanged mesh.
    GL::BindVertexArray(b.vao);
    // Missing streams read these constants.
    const int constants = !b.present[kNormal] + !b.present[kUV] + !b.present[kColor];
    // Constant attribute values belong to the context and not to the vertex array, so another
    // mesh's draw may have changed them; they are set again for each draw.
    if (!b.present[kNormal]) glVertexAttrib3f(kNormal, 0, 1, 0);
    if (!b.present[kUV]) glVertexAttrib2f(kUV, 0, 0);
    if (!b.present[kColor]) glVertexAttrib4f(kColor, 1, 1, 1, 1);
    GL::CountStateChanges(constants);
    if (instances == 1)
        glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
    else
        glDrawElementsInstanced(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr, instances);
    // A box has 36 indices, so 10 instances count as 12 * 10 = 120 triangles.
    GL::CountDraw(static_cast<long long>(b.indexCount / 3) * instances);
}

// This and the two setters below write to the program currently in use, so the matching UseProgram
// must come first.
void SetColor(GLint location, const Color& c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
    GL::CountUniforms();
}

void SetMatrix(GLint location, const glm::mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(m));
    GL::CountUniforms();
}

void SetInt(GLint location, int value) {
    glUniform1i(location, value);
    GL::CountUniforms();
}

// `firstInstance` is where this draw's run starts in the frame's instance data; the run is
// `instances` long.
void DrawLit(const Program& p, Mesh& mesh, const Material& material, int firstInstance, int instances) {
    SetInt(p.firstInstance, firstInstance);
    SetColor(p.color, material.GetColor(Material::kColor));
    SetColor(p.shadowColor, material.GetColor(Material::kShadowColor));
    Draw(mesh, instances);
}

// The frame's instance matrices, sent once for every camera: whole rows, then the last part row.
// The texture grows by doubling its rows and is never made smaller.
void UploadInstances() {
    auto& s = S();
    const auto instances = s.opaque.instances();
    const GLsizei texels = static_cast<GLsizei>(instances.size()) * kTexelsPerInstance;
    // Rounds up: 2500 texels need 3 rows, written below as 2 full rows and a rest of 452. At least
    // one row is kept so that the texture has storage even with no instances.
    const GLsizei rows = std::max<GLsizei>(1, (texels + kInstanceRow - 1) / kInstanceRow);
    glActiveTexture(GL_TEXTURE0 + kInstanceUnit);
    if (!s.instanceTexture) {
        glGenTextures(1, &s.instanceTexture);
        glBindTexture(GL_TEXTURE_2D, s.instanceTexture);
        // The default minifying filter expects mipmaps. With level 0 alone the texture would be
        // incomplete, and its texels could not be read.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    } else {
        glBindTexture(GL_TEXTURE_2D, s.instanceTexture);
    }
    if (rows > s.instanceRows) {
        // Going from 4 rows to 5 allocates 8. The new storage starts without contents, which is
        // fine because all of the frame's instances are written below.
        s.instanceRows = std::max(rows, s.instanceRows * 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kInstanceRow, s.instanceRows, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    const auto* data = reinterpret_cast<const glm::vec4*>(instances.data());
    const GLsizei fullRows = texels / kInstanceRow, rest = texels % kInstanceRow;
    if (fullRows) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kInstanceRow, fullRows, GL_RGBA, GL_FLOAT, data);
    if (rest)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest, 1, GL_RGBA, GL_FLOAT,
                        data + size_t(fullRows) * kInstanceRow);
    // Later texture calls that don't choose a unit expect unit 0; the instance texture stays bound
    // to its own.
    glActiveTexture(GL_TEXTURE0);
    GL::CountStateChanges(3);
}

// Back faces are culled: a primitive's triangles run clockwise seen from outside.
void FrontFace(bool mirrored) {
    glFrontFace(mirrored ? GL_CCW : GL_CW);
    GL::CountStateChanges(1);
}

// Draws the merged static batches first, then the instance groups. Expects `p` to be in use with
// its camera and light uniforms set.
void DrawOpaque(const Program& p) {
    auto& s = S();
    RenderStats& stats = RenderStats::Current();
    GL::Enable(GL_CULL_FACE, true);
    bool mirrored = false;
    FrontFace(mirrored);
    for (const auto& b : s.opaque.batches()) {
        if (b->members.empty()) continue;
        DrawLit(p, b->mesh, *b->material, 0, 1);
        ++stats.staticBatches;
        stats.staticRenderers += static_cast<int>(b->members.size());
    }
    for (const InstanceGroup& g : s.opaque.groups()) {
        // Mirroring reverses a triangle's winding, so the front face flips with it. The local flag
        // limits this to the places where neighbouring groups differ.
        if (g.mirrored != mirrored) FrontFace(mirrored = g.mirrored);
        DrawLit(p, *g.mesh, *g.material, g.first, g.count);
        // A group of one is drawn like the others but does not count as instancing.
        if (g.count < 2) continue;
        ++stats.instancedDraws;
        stats.instancedRenderers += g.count;
    }
    if (mirrored) FrontFace(false);
    GL::Enable(GL_CULL_FACE, false);
}

// Quads into the scratch buffers; corners a, b, c, d with texture coordinates around the square.
void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& ca, const Color& cb) {
    auto& s = S();
    // Indices are relative to what the pass has gathered so far: the second quad has base 4 and
    // adds 4, 5, 6 and 4, 6, 7.
    const uint32_t base = static_cast<uint32_t>(s.positions.size());
    s.positions.insert(s.positions.end(), {a, b, c, d});
    s.uvs.insert(s.uvs.end(), {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}});
    // Corners a and b share one colour, c and d the other, so a trail segment can blend along its
    // length.
    s.colors.insert(s.colors.end(), {ca, ca, cb, cb});
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Each pass must start here, or it would draw the previous pass's quads again. Clearing a vector
// keeps its capacity, so steady passes need no new memory.
void BeginScratch() {
    auto& s = S();
    s.positions.clear();
    s.uvs.clear();
    s.colors.clear();
    s.indices.clear();
}

// Draws the gathered quads in one call. Their corners are already in world space and carry their
// own colours, hence the identity matrix and white. An empty pass touches no GL state.
void FlushScratch(const Program& p, bool softDisc) {
    auto& s = S();
    if (s.indices.empty()) return;
    s.scratch.Clear();
    s.scratch.SetVertices(s.positions);
    s.scratch.SetUVs(s.uvs);
    s.scratch.SetColors(s.colors);
    s.scratch.SetTriangles(s.indices);
    SetMatrix(p.model, glm::mat4(1));
    SetColor(p.color, Color{1, 1, 1, 1});
    SetInt(p.softDisc, softDisc ? 1 : 0);
    Draw(s.scratch);
}

// Limited to what 8 stencil bits hold: 300 becomes 255 and -1 becomes 0, the rank that means no
// stencil test.
int OverlapRank(const MeshRenderer& r) { return std::clamp(r.drawnMaterial().overlapRank(), 0, 255); }

void DrawShadows(const Program& p) {
    BeginScratch();
    for (BlobShadow* b : LiveList<BlobShadow>::All()) {
        // Takes x and z from the object but the height from groundHeight, so the shadow stays on
        // the ground when the object rises.
        Vector3 c = b->transform().position();
        c.y = b->groundHeight;
        const float r = b->radius;
        const Color dark{0, 0, 0, b->opacity};
        AddQuad(c + Vector3{-r, 0, -r}, c + Vector3{r, 0, -r}, c + Vector3{r, 0, r}, c + Vector3{-r, 0, r}, dark, dark);
    }
    FlushScratch(p, true);
}

// `right` and `up` are the camera's axes in world space; spanning the quads with them turns every
// particle towards the view. Quads go out in list and pool order, not sorted by distance.
void DrawParticles(const Program& p, const Vector3& right, const Vector3& up) {
    BeginScratch();
    for (ParticleSystem* ps : LiveList<ParticleSystem>::All())
        for (int i = 0; i < ps->particleCount(); ++i) {
            const Particle& part = ps->particle(i);
            const Vector3 c = ps->WorldPosition(part);
            const float h = ps->CurrentSize(part) * 0.5f;
            const Color col = ps->CurrentColor(part);
            AddQuad(c - right * h - up * h, c + right * h - up * h, c + right * h + up * h, c - right * h + up * h, col,
                    col);
        }
    FlushScratch(p, true);
}

void DrawTrails(const Program& p, const Vector3& cameraPosition) {
    BeginScratch();
    const float now = Time::time();
    for (TrailRenderer* t : LiveList<TrailRenderer>::All()) {
        const size_t n = t->pointCount();
        // A trail time of zero or less is skipped because the age below divides by it.
        if (n == 0 || t->time <= 0) continue;
        const Vector3 head = t->transform().position();
        // Index n stands for the object's present position, which extends the trail past its last
        // recorded point.
        auto pointAt = [&](size_t i) { return i < n ? t->point(i).position : head; };
        auto edge = [&](size_t i, Vector3& left, Vector3& rightSide, Color& colour) {
            const Vector3 pos = pointAt(i);
            // The direction runs from the previous point to the next, clamped at both ends. Two
            // segments that meet at a point compute the same edge there, so the ribbon has no gaps
            // at bends.
            const Vector3 along = SafeNormalize(pointAt(std::min(i + 1, n)) - pointAt(i > 0 ? i - 1 : 0));
            // Perpendicular to both the trail and the line to the camera, so the ribbon shows its
            // width to the viewer.
            const Vector3 side = SafeNormalize(glm::cross(along, cameraPosition - pos));
            // A fraction of the trail's time: a point recorded 0.5 s ago with a time of 2 gives
            // 0.25. The head is age 0 and has the start width and colour.
            const float age = i < n ? Clamp01((now - t->point(i).time) / t->time) : 0.f;
            const float w = Lerp(t->startWidth, t->endWidth, age) * 0.5f;
            colour = Color::Lerp(t->startColor, t->endColor, age);
            left = pos - side * w;
            rightSide = pos + side * w;
        };
        for (size_t i = 0; i < n; ++i) {  // segment i runs from point i to point i + 1 (the head last)
            Vector3 l0, r0, l1, r1;
            Color c0, c1;
            edge(i, l0, r0, c0);
            edge(i + 1, l1, r1, c1);
            AddQuad(l0, r0, r1, l1, c0, c1);
        }
    }
    FlushScratch(p, false);
}

void LoadPrograms() {
    auto& s = S();
    if (s.loaded) return;
    // Set before compiling, so a program that fails is not tried again every frame, but after the
    // next class state reset.
    s.loaded = true;
    s.lit.Load("Lit", Shaders::kLitVert, Shaders::kLitFrag);
    s.unlit.Load("UnlitTransparent", Shaders::kUnlitVert, Shaders::kUnlitFrag);
}

// Draws one camera's view: opaque surfaces first, then shadows, transparent surfaces, particles
// and trails blended over them.
void DrawCamera(Camera& cam, bool first) {
    auto& s = S();
    const glm::mat4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    // The first camera alone clears colour, so later ones draw over its picture. Depth and stencil
    // start afresh for each, as their values mean nothing in another view.
    glClear(first ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT
                  : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    GL::CountStateChanges(2);
    GL::Enable(GL_DEPTH_TEST, true);
    GL::DepthMask(true);
    GL::Enable(GL_BLEND, false);
    GL::Enable(GL_CULL_FACE, false);

    const Light* light = Light::Active();
    // Without an active light the scene is lit from this fixed direction in white at intensity 1.
    const Vector3 toLight = light ? -light->transform().forward() : glm::normalize(Vector3{0.3f, 1.f, -0.5f});
    const Color lc = light ? light->color : Color{1, 1, 1, 1};
    const float li = light ? light->intensity : 1.f;
    const Color amb = RenderSettings::ambientLight();

    if (s.lit.id) {
        GL::UseProgram(s.lit.id);
        SetMatrix(s.lit.viewProjection, viewProjection);
        glUniform3f(s.lit.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(s.lit.lightColor, lc.r * li, lc.g * li, lc.b * li);
        glUniform3f(s.lit.ambient, amb.r, amb.g, amb.b);
        GL::CountUniforms(3);
        DrawOpaque(s.lit);
    }

    if (!s.unlit.id) return;
    GL::UseProgram(s.unlit.id);
    SetMatrix(s.unlit.viewProjection, viewProjection);
    GL::Enable(GL_BLEND, true);
    GL::BlendAlpha();
    // Blended surfaces are still tested against the opaque depth but don't write their own, so
    // they cannot hide what is drawn after them.
    GL::DepthMask(false);
    DrawShadows(s.unlit);
    // Ranked surfaces first, highest rank first; then farthest first, so overlapping transparent
    // surfaces blend in order.
    const Vector3 eye = cam.transform().position();
    auto& transparent = s.opaque.transparent();
    // Sorted again for each camera because the distances depend on the eye. Squared distances give
    // the same order without a root.
    std::sort(transparent.begin(), transparent.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        const int ra = OverlapRank(*a), rb = OverlapRank(*b);
        if (ra != rb) return ra > rb;
        const Vector3 da = a->transform().position() - eye, db = b->transform().position() - eye;
        return glm::dot(da, da) > glm::dot(db, db);
    });
    SetInt(s.unlit.softDisc, 0);
    // A ranked pixel is drawn only where no surface of its rank or higher drew yet.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The rank the stencil test is set up for, with 0 meaning off. The list is sorted by rank, so
    // the state changes once per rank and not once per surface.
    int stencilRank = 0;
    for (MeshRenderer* r : transparent) {
        const int rank = OverlapRank(*r);
        if (rank != stencilRank) {
            GL::Enable(GL_STENCIL_TEST, rank > 0);
            // Passes where the rank exceeds the stored value. On a cleared pixel rank 2 passes (2
            // > 0) and stores 2; a second rank 2 surface and a later rank 1 both fail there. This
            // relies on the highest rank coming first.
            if (rank > 0) glStencilFunc(GL_GREATER, rank, 0xFF);
            GL::CountStateChanges(1);
            stencilRank = rank;
        }
        SetMatrix(s.unlit.model, r->transform().localToWorldMatrix());
        SetColor(s.unlit.color, r->drawnMaterial().GetColor(Material::kColor));
        Draw(*r->filter()->mesh());
    }
    GL::Enable(GL_STENCIL_TEST, false);
    const Quaternion rot = cam.transform().rotation();
    DrawParticles(s.unlit, rot * Vec3::right, rot * Vec3::up);
    DrawTrails(s.unlit, eye);
    // glClear obeys the depth mask, so writes must be on again before the next camera clears its
    // depth.
    GL::DepthMask(true);
    GL::Enable(GL_BLEND, false);
}

}  // namespace

void RenderSystem::Forget(MeshRenderer& renderer) { S().opaque.Forget(renderer); }

void DrawScene() {
    GL::ForgetState();
    RenderStats::Timer timer;
    LoadPrograms();
    auto& s = S();
    const int width = Window::DrawableWidth(), height = Window::DrawableHeight();
    auto& cams = s.cameras;
    // Sorting a copy leaves the live list's own order alone, and the vector's storage is reused
    // from frame to frame.
    cams.assign(LiveList<Camera>::All().begin(), LiveList<Camera>::All().end());
    // Lowest depth draws first and higher ones on top; cameras of equal depth keep their list
    // order.
    StableSortInPlace(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // With no camera the window is cleared to black, so the last picture does not linger.
    if (cams.empty()) {
        glViewport(0, 0, width, height);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        GL::CountStateChanges(3);
        return;
    }
    // Gathered once for all cameras. UploadInstances reads the result, so it has to come after.
    s.opaque.Collect();
    if (s.lit.id) UploadInstances();
    const bool multisampled = GL::BeginSceneTarget(width, height);
    glViewport(0, 0, width, height);
    GL::CountStateChanges();
    for (size_t i = 0; i < cams.size(); ++i) DrawCamera(*cams[i], i == 0);
    // Waits until all cameras have drawn, since they share the one target.
    if (multisampled) GL::ResolveSceneTarget();
    // Leaves no mesh's vertex array bound, so an element buffer bound by later code cannot replace
    // the one recorded in it.
    GL::BindVertexArray(0);
}

}  // namespace Engine

// The OpenGL side of the scene: mesh buffers, the lit and unlit programs, and the passes.
#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Light.h"
#include "engine/render/LiveList.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {

enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUV = 2, kColor = 3, kAttributes = 4 };

struct MeshBuffers {
    GLuint vao = 0, ebo = 0;
    GLuint vbo[kAttributes] = {};
    size_t capacity[kAttributes] = {};  // bytes
    size_t indexCapacity = 0;
    uint64_t uploaded = 0;  // mesh version last sent
    bool present[kAttributes] = {};
    GLsizei indexCount = 0;
};

namespace {

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
})";

constexpr const char* kLitFragment = R"(
in vec3 vNormal;
uniform vec4 uColor;
uniform vec4 uShadowColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 rgb = uColor.rgb * (uLightColor * lambert + uShadowColor.rgb * uAmbient);
    fragColor = vec4(rgb, uColor.a);
})";

constexpr const char* kUnlitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
})";

// uSoftDisc turns each quad's texture coordinates into a round spot that fades to its rim.
constexpr const char* kUnlitFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
uniform int uSoftDisc;
out vec4 fragColor;
void main() {
    vec4 c = uColor * vColor;
    if (uSoftDisc != 0) c.a *= 1.0 - smoothstep(0.3, 1.0, length(vUV * 2.0 - 1.0));
    fragColor = c;
})";

struct Program {
    GLuint id = 0;
    GLint model = -1, viewProjection = -1, normalMatrix = -1, color = -1, shadowColor = -1;
    GLint toLight = -1, lightColor = -1, ambient = -1, softDisc = -1;
    void Load(const char* name, const char* vs, const char* fs) {
        id = GL::CompileProgram(name, vs, fs);
        if (!id) return;
        model = glGetUniformLocation(id, "uModel");
        viewProjection = glGetUniformLocation(id, "uViewProjection");
        normalMatrix = glGetUniformLocation(id, "uNormalMatrix");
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
    Mesh scratch;  // particles, trails and shadows of one pass, rebuilt into the same storage
    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<uint32_t> indices;
    std::vector<MeshRenderer*> transparent;
    std::vector<Camera*> cameras;
    int drawCalls = 0;
};
SceneState& S() {
    static SceneState* s = new SceneState;  // outlives static meshes' teardown
    return *s;
}

void DeleteBuffers(MeshBuffers* b) {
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
    if (Window::HasGLContext())
        for (const Program* p : {&s.lit, &s.unlit}) glDeleteProgram(p->id);
    s.lit = {};
    s.unlit = {};
    s.scratch.SetBuffers({nullptr, &DeleteBuffers});
    s.loaded = false;
}};

// Orphans the store when the data outgrows it, then writes in place: no stall, no reallocation
// once a rebuilt mesh has reached its largest size.
void Upload(GLenum target, GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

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
    glBindVertexArray(b.vao);
    const size_t n = mesh.vertexCount();
    auto attribute = [&](Attribute a, const void* data, size_t count, size_t elementBytes, GLint components) {
        b.present[a] = count == n && n > 0;
        if (!b.present[a]) {
            glDisableVertexAttribArray(a);
            return;
        }
        Upload(GL_ARRAY_BUFFER, b.vbo[a], b.capacity[a], data, count * elementBytes);
        glVertexAttribPointer(a, components, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(a);
    };
    attribute(kPosition, mesh.vertices().data(), mesh.vertices().size(), sizeof(Vector3), 3);
    attribute(kNormal, mesh.normals().data(), mesh.normals().size(), sizeof(Vector3), 3);
    attribute(kUV, mesh.uvs().data(), mesh.uvs().size(), sizeof(Vector2), 2);
    attribute(kColor, mesh.colors().data(), mesh.colors().size(), sizeof(Color), 4);
    Upload(GL_ELEMENT_ARRAY_BUFFER, b.ebo, b.indexCapacity, mesh.triangles().data(), mesh.triangles().size() * sizeof(uint32_t));
    b.indexCount = static_cast<GLsizei>(mesh.triangles().size());
    b.uploaded = mesh.version();
    return b;
}

void Draw(Mesh& mesh) {
    MeshBuffers& b = Prepare(mesh);
    if (b.indexCount == 0) return;
    glBindVertexArray(b.vao);
    // Missing streams read these constants.
    if (!b.present[kNormal]) glVertexAttrib3f(kNormal, 0, 1, 0);
    if (!b.present[kUV]) glVertexAttrib2f(kUV, 0, 0);
    if (!b.present[kColor]) glVertexAttrib4f(kColor, 1, 1, 1, 1);
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT, nullptr);
    ++S().drawCalls;
}

void SetColor(GLint location, const Color& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

void DrawLit(const Program& p, MeshRenderer& r, Mesh& mesh) {
    const glm::mat4 model = r.transform().localToWorldMatrix();
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    SetColor(p.color, r.drawnMaterial().GetColor(Material::kColor));
    SetColor(p.shadowColor, r.drawnMaterial().GetColor(Material::kShadowColor));
    Draw(mesh);
}

// Quads into the scratch buffers; corners a, b, c, d with texture coordinates around the square.
void AddQuad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Color& ca, const Color& cb) {
    auto& s = S();
    const uint32_t base = static_cast<uint32_t>(s.positions.size());
    s.positions.insert(s.positions.end(), {a, b, c, d});
    s.uvs.insert(s.uvs.end(), {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}});
    s.colors.insert(s.colors.end(), {ca, ca, cb, cb});
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void BeginScratch() {
    auto& s = S();
    s.positions.clear();
    s.uvs.clear();
    s.colors.clear();
    s.indices.clear();
}

void FlushScratch(const Program& p, bool softDisc) {
    auto& s = S();
    if (s.indices.empty()) return;
    s.scratch.Clear();
    s.scratch.SetVertices(s.positions);
    s.scratch.SetUVs(s.uvs);
    s.scratch.SetColors(s.colors);
    s.scratch.SetTriangles(s.indices);
    const glm::mat4 identity(1);
    glUniformMatrix4fv(p.model, 1, GL_FALSE, glm::value_ptr(identity));
    SetColor(p.color, Color{1, 1, 1, 1});
    glUniform1i(p.softDisc, softDisc ? 1 : 0);
    Draw(s.scratch);
}

int OverlapRank(const MeshRenderer& r) { return std::clamp(r.drawnMaterial().overlapRank(), 0, 255); }

void DrawShadows(const Program& p) {
    BeginScratch();
    for (BlobShadow* b : LiveList<BlobShadow>::All()) {
        Vector3 c = b->transform().position();
        c.y = b->groundHeight;
        const float r = b->radius;
        const Color dark{0, 0, 0, b->opacity};
        AddQuad(c + Vector3{-r, 0, -r}, c + Vector3{r, 0, -r}, c + Vector3{r, 0, r}, c + Vector3{-r, 0, r}, dark, dark);
    }
    FlushScratch(p, true);
}

void DrawParticles(const Program& p, const Vector3& right, const Vector3& up) {
    BeginScratch();
    for (ParticleSystem* ps : LiveList<ParticleSystem>::All())
        for (int i = 0; i < ps->particleCount(); ++i) {
            const Particle& part = ps->particle(i);
            const Vector3 c = ps->WorldPosition(part);
            const float h = ps->CurrentSize(part) * 0.5f;
            const Color col = ps->CurrentColor(part);
            AddQuad(c - right * h - up * h, c + right * h - up * h, c + right * h + up * h, c - right * h + up * h, col, col);
        }
    FlushScratch(p, true);
}

void DrawTrails(const Program& p, const Vector3& cameraPosition) {
    BeginScratch();
    const float now = Time::time();
    for (TrailRenderer* t : LiveList<TrailRenderer>::All()) {
        const size_t n = t->pointCount();
        if (n == 0 || t->time <= 0) continue;
        const Vector3 head = t->transform().position();
        auto pointAt = [&](size_t i) { return i < n ? t->point(i).position : head; };
        auto edge = [&](size_t i, Vector3& left, Vector3& rightSide, Color& colour) {
            const Vector3 pos = pointAt(i);
            const Vector3 along = SafeNormalize(pointAt(std::min(i + 1, n)) - pointAt(i > 0 ? i - 1 : 0));
            const Vector3 side = SafeNormalize(glm::cross(along, cameraPosition - pos));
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
    s.loaded = true;
    s.lit.Load("Lit", kLitVertex, kLitFragment);
    s.unlit.Load("UnlitTransparent", kUnlitVertex, kUnlitFragment);
}

void DrawCamera(Camera& cam, bool first) {
    auto& s = S();
    const glm::mat4 viewProjection = cam.projectionMatrix() * cam.worldToCameraMatrix();
    const Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(first ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);

    const Light* light = Light::Active();
    const Vector3 toLight = light ? -light->transform().forward() : glm::normalize(Vector3{0.3f, 1.f, -0.5f});
    const Color lc = light ? light->color : Color{1, 1, 1, 1};
    const float li = light ? light->intensity : 1.f;
    const Color amb = RenderSettings::ambientLight();

    s.transparent.clear();
    if (s.lit.id) {
        glUseProgram(s.lit.id);
        glUniformMatrix4fv(s.lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniform3f(s.lit.toLight, toLight.x, toLight.y, toLight.z);
        glUniform3f(s.lit.lightColor, lc.r * li, lc.g * li, lc.b * li);
        glUniform3f(s.lit.ambient, amb.r, amb.g, amb.b);
    }
    for (MeshRenderer* r : LiveList<MeshRenderer>::All()) {
        MeshFilter* f = r->filter();
        Mesh* mesh = f ? f->mesh() : nullptr;
        if (!mesh) continue;
        if (r->drawnMaterial().shader() == ShaderKind::UnlitTransparent) s.transparent.push_back(r);
        else if (s.lit.id) DrawLit(s.lit, *r, *mesh);
    }

    if (!s.unlit.id) return;
    glUseProgram(s.unlit.id);
    glUniformMatrix4fv(s.unlit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows(s.unlit);
    // Ranked surfaces first, highest rank first; then farthest first, so overlapping transparent
    // surfaces blend in order.
    const Vector3 eye = cam.transform().position();
    std::sort(s.transparent.begin(), s.transparent.end(), [&](MeshRenderer* a, MeshRenderer* b) {
        const int ra = OverlapRank(*a), rb = OverlapRank(*b);
        if (ra != rb) return ra > rb;
        const Vector3 da = a->transform().position() - eye, db = b->transform().position() - eye;
        return glm::dot(da, da) > glm::dot(db, db);
    });
    glUniform1i(s.unlit.softDisc, 0);
    // A ranked pixel is drawn only where no surface of its rank or higher drew yet.
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    for (MeshRenderer* r : s.transparent) {
        const int rank = OverlapRank(*r);
        if (rank > 0) {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(GL_GREATER, rank, 0xFF);
        } else {
            glDisable(GL_STENCIL_TEST);
        }
        const glm::mat4 model = r->transform().localToWorldMatrix();
        glUniformMatrix4fv(s.unlit.model, 1, GL_FALSE, glm::value_ptr(model));
        SetColor(s.unlit.color, r->drawnMaterial().GetColor(Material::kColor));
        Draw(*r->filter()->mesh());
    }
    glDisable(GL_STENCIL_TEST);
    const Quaternion rot = cam.transform().rotation();
    DrawParticles(s.unlit, rot * Vec3::right, rot * Vec3::up);
    DrawTrails(s.unlit, eye);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace

int RenderSystem::drawCallsLastFrame() { return S().drawCalls; }

void DrawScene() {
    LoadPrograms();
    auto& s = S();
    s.drawCalls = 0;
    glViewport(0, 0, Window::DrawableWidth(), Window::DrawableHeight());
    auto& cams = s.cameras;
    cams.assign(LiveList<Camera>::All().begin(), LiveList<Camera>::All().end());
    StableSortInPlace(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    if (cams.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        return;
    }
    for (size_t i = 0; i < cams.size(); ++i) DrawCamera(*cams[i], i == 0);
    glBindVertexArray(0);
}

}  // namespace Engine

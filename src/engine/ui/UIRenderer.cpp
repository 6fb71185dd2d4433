// The OpenGL side of the UI: one dynamic vertex buffer, one program, stencil passes for cut-outs.
#include <epoxy/gl.h>

#include <cstddef>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLState.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {
namespace {

// What the UI pass keeps between frames. batch collects triangles in screen pixels until Flush;
// local holds the one graphic being built, in its rect's space. A program of 0 after loading means
// the compile failed, and DrawUI then draws nothing.
struct UIState {
    bool loaded = false;
    GLuint program = 0, vao = 0, vbo = 0, ebo = 0;
    GLuint atlas[2] = {};
    GLint screen = -1, stencilPass = -1;
    size_t vboCapacity = 0, eboCapacity = 0;
    UIGeometry batch, local;
    std::vector<Canvas*> canvases;
    std::vector<Graphic*> graphics;
};
UIState& S() {
    static UIState* s = new UIState;
    return *s;
}

// GL objects belong to the window's context: the next context compiles and uploads afresh.
const ClassState kClassState{[] {
    auto& s = S();
    // Without a context the names are only forgotten. GL ignores the name 0 when deleting, so this
    // also works after a failed compile.
    if (Window::HasGLContext() && s.loaded) {
        glDeleteProgram(s.program);
        glDeleteTextures(2, s.atlas);
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vbo);
        glDeleteBuffers(1, &s.ebo);
    }
    s.loaded = false;
    s.program = s.vao = s.vbo = s.ebo = s.atlas[0] = s.atlas[1] = 0;
    s.screen = s.stencilPass = -1;
    // A kept capacity would make Flush call glBufferSubData on a new buffer that has no storage
    // yet.
    s.vboCapacity = s.eboCapacity = 0;
}};

GLuint UploadAtlas(const std::string& path) {
    const Font* f = Font::Get(path);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t blank = 0;
    if (f)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     f->atlas().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    // There are no mipmaps, and GL's default minifying filter needs them; without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

void Load() {
    auto& s = S();
    if (s.loaded) return;
    // Set before compiling, so a failed compile is not tried again each frame; only the reset
    // above clears it.
    s.loaded = true;
    s.program = GL::CompileProgram("UI", Shaders::kUiVert, Shaders::kUiFrag);
    if (!s.program) return;
    s.screen = glGetUniformLocation(s.program, "uScreen");
    s.stencilPass = glGetUniformLocation(s.program, "uStencilPass");
    glUseProgram(s.program);
    // Sampler values are texture units: DrawUI binds atlas[0] to unit 0 and atlas[1] to unit 1.
    // glUniform1i acts on the program in use, hence glUseProgram first.
    glUniform1i(glGetUniformLocation(s.program, "uRegular"), 0);
    glUniform1i(glGetUniformLocation(s.program, "uBold"), 1);
    // Text with its own font path draws with the default atlases; one pair serves every text.
    s.atlas[0] = UploadAtlas(Font::defaultPath(false));
    s.atlas[1] = UploadAtlas(Font::defaultPath(true));
    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ebo);
    // The vertex array records the index buffer's binding and, with each attribute, the vertex
    // buffer bound at that moment, so these three binds come before the attribute calls.
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UIVertex), reinterpret_cast<const void*>(offset));
        glEnableVertexAttribArray(index);
    };
    attribute(0, 2, offsetof(UIVertex, position));
    attribute(1, 2, offsetof(UIVertex, uv));
    attribute(2, 4, offsetof(UIVertex, color));
    attribute(3, 2, offsetof(UIVertex, shapePoint));
    attribute(4, 4, offsetof(UIVertex, shape));
    glBindVertexArray(0);
}

void Flush() {
    auto& s = S();
    if (s.batch.indices.empty()) return;
    GL::BindVertexArray(s.vao);
    auto upload = [](GLenum target, size_t& capacity, const void* data, size_t bytes) {
        if (bytes > capacity) {
            // Growing at least doubles the storage, so small increases seldom reallocate: with
            // 1000 bytes held, a need of 1200 gives 2000 and a need of 5000 gives 5000.
            capacity = std::max(bytes, capacity * 2);
            glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        }
        glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
    };
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    upload(GL_ARRAY_BUFFER, s.vboCapacity, s.batch.vertices.data(), s.batch.vertices.size() * sizeof(UIVertex));
    upload(GL_ELEMENT_ARRAY_BUFFER, s.eboCapacity, s.batch.indices.data(), s.batch.indices.size() * sizeof(uint32_t));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(s.batch.indices.size()), GL_UNSIGNED_INT, nullptr);
    GL::CountStateChanges();  // the vertex buffer's bind
    GL::CountDraw(static_cast<long long>(s.batch.indices.size() / 3));
    s.batch.Clear();
}

// Builds a graphic in its rect's space, then places it on screen with the group's alpha.
void Append(const Graphic& g) {
    auto& s = S();
    const RectTransform* rt = g.rectTransform();
    if (!rt) return;
    s.local.Clear();
    g.BuildGeometry(s.local, rt->rect());
    const glm::mat4 m = rt->localToScreenMatrix();
    const float alpha = CanvasGroup::On(g.gameObject()).alpha;
    // Indices in local count from 0, so they are shifted past the vertices already batched: with 8
    // there, triangle 0, 1, 2 becomes 8, 9, 10.
    const uint32_t base = static_cast<uint32_t>(s.batch.vertices.size());
    for (UIVertex v : s.local.vertices) {
        v.position = Vector2(m * Vector4(v.position, 0, 1));
        v.color.a *= alpha;
        s.batch.vertices.push_back(v);
    }
    for (uint32_t i : s.local.indices) s.batch.indices.push_back(base + i);
}

// The cut-outs on the graphic's child objects become a stencil mask the graphic is drawn around.
void Draw(const Graphic& g) {
    auto& s = S();
    bool masked = false;
    for (Transform* child : g.transform().children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        for (auto& c : child->gameObject().components()) {
            auto* cut = dynamic_cast<Graphic*>(c.get());
            if (!cut || !cut->isCutout() || !cut->enabled()) continue;
            // The first cut-out flushes the batch, so earlier graphics are drawn without the mask.
            // Further cut-outs join the same mask, which is set to 1 where they draw while colour
            // writes are off.
            if (!masked) {
                Flush();
                masked = true;
                GL::Enable(GL_STENCIL_TEST, true);
                glClear(GL_STENCIL_BUFFER_BIT);
                glStencilFunc(GL_ALWAYS, 1, 0xFF);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                glUniform1i(s.stencilPass, 1);
                GL::CountStateChanges(4);
                GL::CountUniforms();
            }
            Append(*cut);
        }
    }
    if (masked) {
        // The cut-outs must be drawn while the mask-writing state is still set. Afterwards only
        // pixels whose stencil is not 1 pass, and the mask stays unchanged.
        Flush();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUniform1i(s.stencilPass, 0);
        glStencilFunc(GL_NOTEQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
        GL::CountStateChanges(3);
        GL::CountUniforms();
    }
    Append(g);
    if (masked) {
        // Left in the batch, the graphic would be drawn later without its mask. Graphics with no
        // cut-outs skip these flushes and go on sharing a batch.
        Flush();
        GL::Enable(GL_STENCIL_TEST, false);
    }
}

void DrawUI() {
    RenderStats::Timer timer;
    Load();
    // Comes after Load, whose direct GL calls change bindings without going through the GL::
    // helpers.
    GL::ForgetState();
    auto& s = S();
    if (!s.program) return;
    glViewport(0, 0, Window::DrawableWidth(), Window::DrawableHeight());
    GL::Enable(GL_DEPTH_TEST, false);
    GL::Enable(GL_CULL_FACE, false);
    GL::Enable(GL_BLEND, true);
    GL::BlendAlpha();
    GL::UseProgram(s.program);
    glUniform2f(s.screen, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    glUniform1i(s.stencilPass, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.atlas[0]);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s.atlas[1]);
    glActiveTexture(GL_TEXTURE0);
    GL::CountStateChanges(6);
    GL::CountUniforms(2);
    Canvas::RootCanvases(s.canvases);
    for (Canvas* canvas : s.canvases) {
        s.graphics.clear();
        CollectGraphics(canvas->gameObject(), s.graphics);
        // With the depth test off, later graphics cover earlier ones. Cut-outs are skipped here
        // because Draw takes them from their parent.
        for (Graphic* g : s.graphics)
            if (!g->isCutout()) Draw(*g);
    }
    // Draws what is still batched, which may span several canvases, and leaves the batch empty for
    // the next frame.
    Flush();
    GL::BindVertexArray(0);
    GL::Enable(GL_BLEND, false);
}

class UIFrameSystem final : public FrameSystem {
public:
    UIFrameSystem() : FrameSystem(FrameSlot::UI) {}
    void Render() override {
        if (Window::HasGLContext()) DrawUI();
    }
};

}  // namespace

void UISystem::EnsureInstalled() {
    static UIFrameSystem system;
    Runtime::AddSystem(system);
}

}  // namespace Engine

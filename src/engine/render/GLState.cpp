/*
 * Remembers the GL state last set through these functions and skips calls that would set it again,
 * while counting the changes, uniforms and draws into the current RenderStats. The cache holds
 * only if the state it covers is changed nowhere else; after any outside change, ForgetState must
 * run before the next call here.
 */
#include "engine/render/GLState.h"

#include <epoxy/gl.h>

#include <iterator>

#include "engine/render/RenderStats.h"

namespace Engine::GL {
namespace {

constexpr GLenum kCapabilities[] = {GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE, GL_STENCIL_TEST};
// No unsigned name or bool converts to -1, so the first call after a reset always reaches GL.
constexpr long long kUnknown = -1;

struct Cache {
    long long program = kUnknown, vertexArray = kUnknown, depthMask = kUnknown, blend = kUnknown;
    long long capability[std::size(kCapabilities)] = {kUnknown, kUnknown, kUnknown, kUnknown};
};
Cache g_cache;

// Sets `known` to `value`; true when the GL call is needed.
bool Change(long long& known, long long value) {
    if (known == value) return false;
    known = value;
    CountStateChanges();
    return true;
}

}  // namespace

void ForgetState() { g_cache = {}; }

void UseProgram(unsigned program) {
    if (Change(g_cache.program, program)) glUseProgram(program);
}

void BindVertexArray(unsigned vertexArray) {
    if (Change(g_cache.vertexArray, vertexArray)) glBindVertexArray(vertexArray);
}

void Enable(unsigned capability, bool on) {
    // A capability outside the table is compared with this fresh unknown, so its call is always
    // made and counted.
    long long unremembered = kUnknown;
    long long* known = &unremembered;
    for (size_t i = 0; i < std::size(kCapabilities); ++i)
        if (kCapabilities[i] == capability) known = &g_cache.capability[i];
    if (!Change(*known, on)) return;
    if (on)
        glEnable(capability);
    else
        glDisable(capability);
}

void DepthMask(bool on) {
    if (Change(g_cache.depthMask, on)) glDepthMask(on ? GL_TRUE : GL_FALSE);
}

void BlendAlpha() {
    // The source factor alone stands for the whole blend function, as this is the only pair set
    // here.
    if (Change(g_cache.blend, GL_SRC_ALPHA)) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void CountStateChanges(int n) { RenderStats::Current().stateChanges += n; }
void CountUniforms(int n) { RenderStats::Current().uniformUpdates += n; }
void CountDraw(long long triangles) {
    RenderStats& s = RenderStats::Current();
    ++s.drawCalls;
    s.triangles += triangles;
}

}  // namespace Engine::GL

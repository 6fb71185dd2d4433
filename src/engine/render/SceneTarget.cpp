/*
 * Keeps one multisampled framebuffer in g_target: BeginSceneTarget binds it, the caller draws, and
 * ResolveSceneTarget blits the colour to framebuffer 0. Make allocates the storage, and runs again
 * only when the size changes or no framebuffer exists. A failed Make sets unavailable, so later
 * frames draw directly without a retry until ReleaseSceneTarget clears the state.
 */
#include "engine/render/SceneTarget.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/GLState.h"

namespace Engine::GL {
namespace {

struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool unavailable = false;
};
Target g_target;

bool Make(int width, int height) {
    Target& t = g_target;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Capped by the driver: a maximum of 8 gives 4 samples, 2 gives 2, and 1 returns false before
    // any GL object is touched.
    const GLsizei samples = std::min(kSceneSamples, static_cast<int>(maxSamples));
    if (samples < 2) return false;
    // A resize keeps the three names and only gives the renderbuffers new storage.
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenRenderbuffers(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    t.width = width;
    t.height = height;
    return complete;
}

}  // namespace

bool BeginSceneTarget(int width, int height) {
    Target& t = g_target;
    if (t.unavailable || width <= 0 || height <= 0) return false;
    if (!t.framebuffer || t.width != width || t.height != height) {
        if (!Make(width, height)) {
            Log::Warning("the scene draws without multisampling: the driver offers no {}× multisampled framebuffer",
                         kSceneSamples);
            ReleaseSceneTarget(true);
            // Set after the release, which resets the whole struct and would wipe the flag.
            g_target.unavailable = true;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    CountStateChanges();
    return true;
}

void ResolveSceneTarget() {
    const Target& t = g_target;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The rectangles are equal because a multisampled source cannot be scaled while it is
    // resolved.
    glBlitFramebuffer(0, 0, t.width, t.height, 0, 0, t.width, t.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CountStateChanges(3);
    CountDraw(0);
}

// With false no GL call is made and the names are just dropped. Either way the next
// BeginSceneTarget starts anew and may try multisampling again.
void ReleaseSceneTarget(bool deleteObjects) {
    Target& t = g_target;
    if (deleteObjects && t.framebuffer) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteRenderbuffers(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
    t = {};
}

}  // namespace Engine::GL

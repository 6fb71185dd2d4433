#pragma once

namespace Engine::GL {

// The scene is drawn into a multisampled framebuffer and resolved onto the window's (or the
// offscreen surface's), so its edges are smooth wherever it is shown; the UI then draws on top
// with its own antialiasing. Without multisampling in the driver the scene draws directly.
inline constexpr int kSceneSamples = 4;

// Binds the target, made or resized to width × height. False when drawing goes to the window.
bool BeginSceneTarget(int width, int height);
// Copies the target onto the window's framebuffer and binds that again.
void ResolveSceneTarget();
// Forgets the target's GL objects (deleted when the context is still there).
void ReleaseSceneTarget(bool deleteObjects);

}  // namespace Engine::GL

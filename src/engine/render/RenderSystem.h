#pragma once

namespace Engine {

class MeshRenderer;

// The renderer's frame hooks. After LateUpdate it advances particles, records trails, poses
// characters and drives the cameras, with or without a GL context; at Render it draws the scene
// when a context exists. Installed by the first render component that is enabled.
class RenderSystem {
public:
    static void EnsureInstalled();
    // Takes a renderer that stops drawing out of the merged static buffers; it starts afresh if it
    // comes back.
    static void Forget(MeshRenderer& renderer);
};

// Draws every camera's view of the scene; only called with a current GL context.
void DrawScene();

}  // namespace Engine

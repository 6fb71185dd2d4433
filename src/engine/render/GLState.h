#pragma once

namespace Engine::GL {

// The settings the scene and the UI both change, remembered so that setting what is already set
// costs no GL call; every call made is counted in RenderStats. What is remembered is forgotten at
// the start of each pass, so a new context, or state changed elsewhere, is set afresh.
void ForgetState();
void UseProgram(unsigned program);
void BindVertexArray(unsigned vertexArray);
// Only GL_DEPTH_TEST, GL_BLEND, GL_CULL_FACE and GL_STENCIL_TEST are remembered; others pass through.
void Enable(unsigned capability, bool on);
void DepthMask(bool on);
void BlendAlpha();  // source alpha over one minus source alpha, the only blend in use

// For the calls made directly.
void CountStateChanges(int n = 1);
void CountUniforms(int n = 1);
void CountDraw(long long triangles);

}  // namespace Engine::GL

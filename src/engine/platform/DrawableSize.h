#pragma once

namespace Engine {

// The size in pixels of the surface the current GL context draws to, as the window system holds it.
// It can differ from what SDL reports: without a window manager a fullscreen request changes SDL's
// idea of the window's size but not the window. False when no context is current or it cannot tell.
bool CurrentDrawableSize(int& width, int& height);

}  // namespace Engine

#include "engine/platform/DrawableSize.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/glx.h>

#include <cstring>

namespace Engine {

bool CurrentDrawableSize(int& width, int& height) {
    // An EGL surface (the offscreen driver, Wayland) knows its own size.
    if (epoxy_has_egl() && eglGetCurrentContext() != EGL_NO_CONTEXT) {
        EGLint w = 0, h = 0;
        EGLDisplay display = eglGetCurrentDisplay();
        EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
        if (surface == EGL_NO_SURFACE || !eglQuerySurface(display, surface, EGL_WIDTH, &w) ||
            !eglQuerySurface(display, surface, EGL_HEIGHT, &h) || w <= 0 || h <= 0)
            return false;
        width = w;
        height = h;
        return true;
    }
    // GLX only under X11: asking for it elsewhere would load a library that may not be there.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 || !glXGetCurrentContext()) return false;
    unsigned w = 0, h = 0;
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable drawable = glXGetCurrentDrawable();
    if (!display || !drawable) return false;
    glXQueryDrawable(display, drawable, GLX_WIDTH, &w);
    glXQueryDrawable(display, drawable, GLX_HEIGHT, &h);
    if (w == 0 || h == 0) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace Engine

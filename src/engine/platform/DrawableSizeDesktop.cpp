#include "engine/platform/DrawableSize.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <epoxy/egl.h>

namespace Engine {
namespace {
// The X window's own geometry, asked of the server. Xlib is the one SDL already loaded, found at
// run time, so the game does not link it.
bool X11WindowSize(SDL_Window* window, int& width, int& height) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return false;
    using GetAttributes = Status (*)(Display*, Window, XWindowAttributes*);
    auto get = reinterpret_cast<GetAttributes>(dlsym(xlib, "XGetWindowAttributes"));
    XWindowAttributes attributes{};
    const bool ok = get && get(info.info.x11.display, info.info.x11.window, &attributes) && attributes.width > 0 &&
                    attributes.height > 0;
    dlclose(xlib);
    if (!ok) return false;
    width = attributes.width;
    height = attributes.height;
    return true;
}
}  // namespace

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
    return X11WindowSize(SDL_GL_GetCurrentWindow(), width, height);
}

}  // namespace Engine

#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/core/ClassState.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/DrawableSize.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine {
namespace {
// The GL driver keeps one-time allocations for the life of the process; they are not leaks of ours.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};

using SteadyTime = std::chrono::steady_clock::time_point;

struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Tells Close whether there is a video subsystem to shut down, even if no window was made.
    bool videoInitialised = false;
    // Set only once the context works, so it can still be false while `window` is not null.
    bool open = false;
    bool vsync = false;
    bool fullscreen = false;
    bool keepSize = false;  // the player's window: resizes are remembered
    int targetFrameRate = 60;
    float pixelsPerPoint = 1;
    // When the next frame is due; the zero value means that no frame has been paced yet.
    SteadyTime nextFrame{};
    // Empty when no screenshot is waiting.
    std::string screenshotPath;
    std::string screenshotError;
};
WindowState& S() {
    static WindowState s;
    return s;
}

// A run's frame pacing and screenshot request end with it; the window itself is closed by its owner.
const ClassState kClassState{[] {
    auto& s = S();
    // Taken from a fresh WindowState, so the default is written in one place.
    s.targetFrameRate = WindowState{}.targetFrameRate;
    s.fullscreen = false;
    s.keepSize = false;
    s.screenshotPath.clear();
    s.screenshotError.clear();
}};

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

constexpr const char* kWidthKey = "window.width";
constexpr const char* kHeightKey = "window.height";
constexpr const char* kFullscreenKey = "window.fullscreen";
constexpr int kMinSide = 64, kMaxSide = 8192;  // as --window allows

// A kept value outside its range is dropped with a warning, and the run goes on with `fallback`.
int SavedInt(const char* key, int fallback, int min, int max) {
    if (!PlayerPrefs::HasKey(key)) return fallback;
    const int value = PlayerPrefs::GetInt(key);
    if (value >= min && value <= max) return value;
    Log::Warning("preference '{}' in '{}' is {}, expected {} to {}; using {}", key, PlayerPrefs::FilePath(), value, min,
                 max, fallback);
    PlayerPrefs::DeleteKey(key);
    return fallback;
}

// The size and fullscreen choice the player left the window in.
void RestoreSaved(WindowOptions& o) {
    o.width = SavedInt(kWidthKey, o.width, kMinSide, kMaxSide);
    o.height = SavedInt(kHeightKey, o.height, kMinSide, kMaxSide);
    // The range 0 to 1 makes a stored 2, for example, count as invalid and fall back to windowed.
    S().fullscreen = SavedInt(kFullscreenKey, 0, 0, 1) == 1;
}

constexpr const char* kNoDisplay = "no display: run with --headless, or set DISPLAY";

// Without a display SDL falls back to a driver that shows nothing; a window there would run unseen
// for ever. Only a driver asked for by name through $SDL_VIDEODRIVER may be one of those.
bool IsRealDisplay(const char* driver) {
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    return requested && name == requested;
}

bool CreateContext(const WindowOptions& o, std::string& error) {
    auto& s = S();
#ifdef __EMSCRIPTEN__
    // WebGL2 (GLES 3.0); the canvas's own size is the page's to set. The canvas has alpha so that the
    // scene target's RGBA8 resolves into it (WebGL blits only between identical formats).
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // UI cut-outs
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
#ifndef __EMSCRIPTEN__  // a page sizes its canvas itself: OnPageResized
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
#endif
    if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= o.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    s.window =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
    if (!s.window) {
        error = SdlError("cannot create the window");
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error = SdlError("cannot create an OpenGL 3.3 core context");
        return false;
    }
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is version " + std::to_string(epoxy_gl_version()) + ", 33 or later is needed";
        return false;
    }
#endif
    return true;
}

// The first full and scissored clears and a read finish the driver's lazy set-up while its
// allocations are not counted.
void WarmUpDriver() {
    uint8_t pixel[4];
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    // Reading a pixel back makes the driver finish the clears before the call returns.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void UpdateScreenFromWindow() {
    auto& s = S();
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    SDL_GL_GetDrawableSize(s.window, &pw, &ph);
    s.pixelsPerPoint = w > 0 ? float(pw) / float(w) : 1.f;
    // The layout follows the surface GL draws to: SDL may report a size the window never took.
    int drawnWidth = 0, drawnHeight = 0;
    if (CurrentDrawableSize(drawnWidth, drawnHeight)) {
        if (drawnWidth != pw || drawnHeight != ph)
            Log::Info("window reports {}x{} but draws {}x{}; laying out for {}x{}", pw, ph, drawnWidth, drawnHeight,
                      drawnWidth, drawnHeight);
        pw = drawnWidth;
        ph = drawnHeight;
    }
    Screen::SetSize(pw, ph);
}
}  // namespace

bool Window::Open(const WindowOptions& options, std::string& error) {
    Close();
    auto& s = S();
    WindowOptions o = options;
    s.keepSize = o.restoreSaved;
    if (o.restoreSaved) RestoreSaved(o);
    s.targetFrameRate = o.targetFrameRate;
    s.vsync = o.vsync;
    s.nextFrame = {};
    Screen::SetSize(o.width, o.height);
    if (o.headless && !o.offscreen) return true;

    [[maybe_unused]] DriverAllocations driver;
    if (o.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // back to $SDL_VIDEODRIVER or SDL's choice
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = o.offscreen ? SdlError("cannot start SDL's offscreen video driver")
                            : std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
        return false;
    }
    s.videoInitialised = true;
    if (!o.offscreen && !IsRealDisplay(SDL_GetCurrentVideoDriver())) {
        error = kNoDisplay;
        Close();
        return false;
    }
    if (!CreateContext(o, error)) {
        Close();
        return false;
    }
    WarmUpDriver();
    s.open = true;
    SetVSync(o.vsync);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
    UpdateScreenFromWindow();
    Log::Info("window {}x{} ({}), {}", Screen::width(), Screen::height(), SDL_GetCurrentVideoDriver(),
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

// Releases in reverse order of creation: the context needs its window, and both need the video
// subsystem. The null and flag checks let it run after a half-finished Open or twice in a row.
void Window::Close() {
    auto& s = S();
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.videoInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    s.context = nullptr;
    s.window = nullptr;
    s.videoInitialised = false;
    s.open = false;
}

bool Window::IsOpen() { return S().open; }
bool Window::HasGLContext() { return S().context != nullptr; }
int Window::DrawableWidth() { return Screen::width(); }
int Window::DrawableHeight() { return Screen::height(); }
float Window::PixelsPerPoint() { return S().pixelsPerPoint; }

void Window::SwapBuffers() {
    if (S().window) SDL_GL_SwapWindow(S().window);
}

void Window::SetFullscreen(bool on) {
    auto& s = S();
    s.fullscreen = on;
    // Stored before the window check, so the choice is kept even when there is no window to
    // switch.
    PlayerPrefs::SetInt(kFullscreenKey, on ? 1 : 0);
    if (!s.window) return;
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning("cannot switch fullscreen {}: {}", on ? "on" : "off", SDL_GetError());
    // The switch changes the drawable size; measuring now means the caller need not wait for the
    // resize event.
    UpdateScreenFromWindow();
}
bool Window::fullscreen() { return S().fullscreen; }

void Window::SetVSync(bool on) {
    auto& s = S();
    s.vsync = on;
    if (s.context && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on)
        Log::Warning("vertical sync is not available: {}", SDL_GetError());
}
bool Window::vsync() { return S().vsync; }
void Window::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
int Window::targetFrameRate() { return S().targetFrameRate; }

void Window::PaceFrame() {
    auto& s = S();
    if (s.vsync || s.targetFrameRate <= 0 || !dynamic_cast<SteadyClock*>(&Time::GetClock())) return;
    using namespace std::chrono;
    const auto period = duration_cast<steady_clock::duration>(duration<double>(1.0 / s.targetFrameRate));
    const auto now = steady_clock::now();
    // After a stall, start over rather than rushing frames to catch up.
    if (s.nextFrame == SteadyTime{} || now > s.nextFrame + period)
        s.nextFrame = now;
    else
        Platform::SleepUntil(s.nextFrame);
    s.nextFrame += period;
}

void Window::OnResized(int drawableWidth, int drawableHeight) {
    auto& s = S();
    // The arguments count only without a window; otherwise the size is measured from the window
    // itself.
    if (!s.window) return Screen::SetSize(drawableWidth, drawableHeight);
    UpdateScreenFromWindow();
    // A fullscreen window has the desktop's size; the window size to come back to is the windowed one.
    if (!s.keepSize || s.fullscreen || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN)) return;
    int w = 0, h = 0;
    // Saved in points, the unit SDL_CreateWindow takes, not in drawable pixels. The clamp keeps
    // the values within the range SavedInt accepts on the next run.
    SDL_GetWindowSize(s.window, &w, &h);
    PlayerPrefs::SetInt(kWidthKey, std::clamp(w, kMinSide, kMaxSide));
    PlayerPrefs::SetInt(kHeightKey, std::clamp(h, kMinSide, kMaxSide));
}

void Window::OnPageResized(int drawableWidth, int drawableHeight, float pixelsPerPoint) {
    S().pixelsPerPoint = pixelsPerPoint > 0 ? pixelsPerPoint : 1.f;
    Screen::SetSize(drawableWidth, drawableHeight);
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (!S().context) return false;
    width = Screen::width();
    height = Screen::height();
    // Four bytes per pixel: 540x960 needs 2,073,600 bytes.
    rgba.resize(size_t(width) * size_t(height) * 4);
    // Rows are packed without padding, as the buffer's size assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

bool Window::WritePNG(const std::string& path, std::string& error) {
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        error = "cannot write '" + path + "': there is no OpenGL frame to read (run with a window or offscreen)";
        return false;
    }
    // GL rows run bottom-up; PNG rows top-down.
    const size_t row = size_t(w) * 4;
    // Swaps row y with its mirror and stops at the middle: with 5 rows, 0 trades with 4, 1 with 3,
    // and 2 stays.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row, pixels.begin() + (h - 1 - y) * row);
    return WritePNGFile(path, pixels.data(), w, h, error);
}

// A second request before the next Present replaces the first, and the previous error is
// forgotten.
void Window::RequestScreenshot(std::string path) {
    S().screenshotPath = std::move(path);
    S().screenshotError.clear();
}
bool Window::screenshotPending() { return !S().screenshotPath.empty(); }
const std::string& Window::screenshotError() { return S().screenshotError; }

// The screenshot must come before the swap, since the back buffer's content is undefined
// afterwards.
void Window::Present() {
    auto& s = S();
    if (!s.screenshotPath.empty()) {
        WritePNG(s.screenshotPath, s.screenshotError);  // the requester reports a failure
        // Cleared on failure too, so each request gets one attempt; after it, an empty
        // screenshotError means the file was written.
        s.screenshotPath.clear();
    }
    SwapBuffers();
    PaceFrame();
}

}  // namespace Engine

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct WindowOptions {
    int width = 540, height = 960;
    bool headless = false;   // no window and no GL at all (unless offscreen)
    bool offscreen = false;  // no display needed: SDL's offscreen driver, still a GL 3.3 core context
    bool vsync = false;
    bool resizable = true;
    int targetFrameRate = 60;  // 0 or less: no pacing
    // The player's own window: open at the size and fullscreen choice of the last such run, and keep
    // them (preferences "window.width", "window.height" in points and "window.fullscreen").
    bool restoreSaved = false;
    std::string title = "Velmora";
};

// The one window and its OpenGL 3.3 core context. GL calls go through libepoxy, in .cpp files only.
class Window {
public:
    static bool Open(const WindowOptions& options, std::string& error);
    static void Close();
    static bool IsOpen();
    static bool HasGLContext();
    static int DrawableWidth();
    static int DrawableHeight();
    static void SwapBuffers();
    // Fullscreen at the desktop's resolution, or back to the window. The choice is kept for the next
    // run; without a window only the choice changes.
    static void SetFullscreen(bool on);
    static bool fullscreen();
    static void SetVSync(bool on);
    static bool vsync();
    static void SetTargetFrameRate(int framesPerSecond);
    static int targetFrameRate();
    // Sleeps to the target rate; a no-op when real time is stepped (a manual clock) or vsync is on.
    static void PaceFrame();
    // The current back buffer, rows bottom-up as GL reads them.
    static bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);
    // Writes the back buffer as a PNG, top row first.
    static bool WritePNG(const std::string& path, std::string& error);
    // The next Present writes the frame to `path` before swapping (--screenshot).
    static void RequestScreenshot(std::string path);
    static bool screenshotPending();
    static const std::string& screenshotError();  // empty once written

    // End of every frame (the platform's last frame system): screenshot, swap, pace.
    static void Present();

    // The platform's frame systems feed window events here.
    static void OnResized(int drawableWidth, int drawableHeight);
    // A browser page sizes its canvas itself (to the viewport, at the capped device pixel ratio).
    static void OnPageResized(int drawableWidth, int drawableHeight, float pixelsPerPoint);
    // Window size in points over drawable size in pixels (HiDPI); mouse coordinates use points.
    static float PixelsPerPoint();
};

// Writes top-row-first RGBA pixels as a PNG.
bool WritePNGFile(const std::string& path, const uint8_t* rgba, int width, int height, std::string& error);

}  // namespace Engine

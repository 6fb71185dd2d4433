#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/Window.h"
#include "support/EngineFixture.h"

namespace Test {

// A stepped engine with an offscreen GL context of width × height pixels. Nothing swaps the
// buffers, so after a frame the back buffer holds what was drawn. Skips when no context can be made.
class GLFixture : public EngineFixture {
protected:
    void OpenContext(int width, int height) {
        std::string error;
        Engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.offscreen = true;
        if (!Engine::Window::Open(options, error) || !Engine::Window::HasGLContext())
            GTEST_SKIP() << "no GL context: " << error;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Window::Close();
    }
    // The colour at (x, y), origin bottom-left, channels 0..1.
    Engine::Color Pixel(int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        if (!Engine::Window::ReadPixels(rgba, w, h) || x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1, -1};
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
        return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
    }
};

inline bool Near(const Engine::Color& a, const Engine::Color& b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace Test

namespace Engine {
// For test failure messages.
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace Engine

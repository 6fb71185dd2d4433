/*
 * Holds the screen's size, density, insets and reserved strip in one static state and derives the
 * usable rectangles from it on each call. The setters clamp what they store, and the rectangles
 * are clamped again because insets may exceed a screen that has shrunk.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

#include "engine/core/ClassState.h"

namespace Engine {
namespace {
struct ScreenState {
    int width = 540, height = 960;
    float dpi = 96;
    float left = 0, top = 0, right = 0, bottom = 0;
    float reservedBottom = 0;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}

// The default size and no insets; the next run's window and --safe-area set them again.
const ClassState kClassState{[] { S() = ScreenState{}; }};
}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }
float Screen::dpi() { return S().dpi; }

Rect Screen::safeArea() {
    const auto& s = S();
    // Insets of 300 on both sides of a 540 wide screen give a width of 0, not -60.
    const float w = std::max(0.f, s.width - s.left - s.right);
    const float h = std::max(0.f, s.height - s.top - s.bottom);
    return {std::min(s.left, float(s.width)), std::min(s.bottom, float(s.height)), w, h};
}

Rect Screen::contentArea() {
    Rect area = safeArea();
    // With a safe area 860 high and 100 reserved, the content starts 100 higher and is 760 high.
    const float strip = std::min(S().reservedBottom, area.height);
    area.y += strip;
    area.height -= strip;
    return area;
}

float Screen::reservedBottom() { return S().reservedBottom; }
void Screen::SetReservedBottom(float pixels) { S().reservedBottom = std::max(0.f, pixels); }

ScreenOrientation Screen::orientation() {
    // A square screen counts as portrait.
    return S().height >= S().width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    auto& s = S();
    s.left = std::max(0.f, left);
    s.top = std::max(0.f, top);
    s.right = std::max(0.f, right);
    s.bottom = std::max(0.f, bottom);
}

void Screen::SetSize(int width, int height) {
    // At least 1, so neither dimension can be zero for code that divides by it.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

void Screen::SetDpi(float dpi) { S().dpi = dpi > 0 ? dpi : 96; }

}  // namespace Engine

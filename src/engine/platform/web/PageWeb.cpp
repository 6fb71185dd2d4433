// What the page tells the game (web/page/velmora-page.js calls these): the canvas's size, the CSS
// safe-area insets, and the page's visibility, which is the app's focus in a browser.
#include <emscripten/emscripten.h>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE void velmora_page_resized(int width, int height, float pixelsPerPoint) {
    Engine::Window::OnPageResized(width, height, pixelsPerPoint);
}

// Insets in canvas pixels.
EMSCRIPTEN_KEEPALIVE void velmora_page_safe_area(float left, float top, float right, float bottom) {
    Engine::Screen::SetSafeAreaInsets(left, top, right, bottom);
}

// A hidden page is a focus loss: the game saves as it does when the desktop window loses focus.
EMSCRIPTEN_KEEPALIVE void velmora_page_visible(int visible) { Engine::Application::SetFocus(visible != 0); }
}

#pragma once
#include "engine/platform/Rect.h"

namespace Engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5
};

// Facts about the screen the game draws to. Sizes are pixels; headless runs keep a virtual screen.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // The area free of notches and rounded corners, pixels, origin bottom-left.
    static Rect safeArea();
    // The safe area above a strip held at its bottom (an ad banner): where the UI lays itself out.
    static Rect contentArea();
    static float reservedBottom();
    // Pixels at the bottom of the safe area that something drawn over the game holds (0: none).
    static void SetReservedBottom(float pixels);
    // Portrait when taller than wide, else landscape.
    static ScreenOrientation orientation();

    // Insets in pixels from each edge (--safe-area L,T,R,B); they follow the screen through resizes.
    static void SetSafeAreaInsets(float left, float top, float right, float bottom);
    // Engine side: the window reports its drawable size here; headless runs set the virtual size.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace Engine

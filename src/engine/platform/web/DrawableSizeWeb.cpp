#include "engine/platform/DrawableSize.h"

namespace Engine {

// The page's canvas is the surface and SDL sizes it itself: there is no window system to ask.
bool CurrentDrawableSize(int&, int&) { return false; }

}  // namespace Engine

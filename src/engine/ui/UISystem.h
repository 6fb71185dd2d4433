#pragma once
#include <vector>

namespace Engine {

class GameObject;
class Graphic;

// Draws the canvases in screen space after the 3D scene, when a GL context exists. Installed by
// the first canvas or graphic that is enabled.
class UISystem {
public:
    static void EnsureInstalled();
};

// The enabled graphics under `root` in drawing order: depth first, parents before children.
void CollectGraphics(GameObject& root, std::vector<Graphic*>& out);

}  // namespace Engine

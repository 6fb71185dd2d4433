#pragma once
#include "engine/platform/Rect.h"

namespace Engine {

class GameObject;

// Where a live UI element lies on screen and whether it takes a press: the facts a layout check
// (the state dump, the layout tests) reads from outside.
struct UIElementFacts {
    Rect screenRect;           // window pixels, origin bottom-left
    bool interactive = false;  // takes a press, and a press on its middle reaches it
    float alpha = 1;           // the canvas groups' combined alpha
    bool hasText = false;
    Rect textRect;                       // a text's lines as drawn, window pixels (may pass screenRect's edges)
    const GameObject* canvas = nullptr;  // the root canvas it is drawn with
    bool covered = false;                // something visible of another branch is drawn over its middle
};

// False when `go` is no live UI element: no rect transform, inactive, or outside an enabled canvas.
bool DescribeUIElement(const GameObject& go, UIElementFacts& out);

}  // namespace Engine

#pragma once
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0, 0};         // screen pixels, origin bottom-left
    Vector2 delta{0, 0};            // since the previous event of this pointer
    Vector2 pressPosition{0, 0};    // where the pointer went down
    GameObject* pressed = nullptr;  // the object that received the pointer down, if any
    bool dragging = false;
};

// Components implement these to receive pointer events from the EventSystem. An event goes to the
// first object, from the topmost hit up through its parents, that has a handler for it.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace Engine

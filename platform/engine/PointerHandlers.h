#pragma once
// The pointer event and the handler interfaces behaviours implement to receive it.
#include "platform/engine/Math.h"

namespace engine {

class Object;

// Pointer handlers: the receiver of an event is the nearest object, from the one hit
// up through its ancestors, with a behaviour implementing the handler.
struct PointerEvent {
    Vec2 position;      // screen pixels
    Vec2 pressPosition; // where the press began
    Object* pressed = nullptr;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent* event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent* event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent* event) = 0;
};

} // namespace engine

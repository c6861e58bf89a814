#pragma once
// A pressable interface button. A click (press and release over the button, see the
// engine's pointer events) runs `onClick` while the button is interactable; code may run
// `onClick` itself at any time. `onClick` holds the calls wired by scene data and the
// listeners added by code, and runs them in the order they were added.
#include "platform/engine/EventBinding.h"
#include "platform/engine/Object.h"

namespace engine {

class Button : public Behaviour, public PointerClickHandler {
public:
    Button() = default;

    bool interactable = true;
    EventBinding onClick;

    // What a click on the button does: runs `onClick` unless the button is not interactable
    // or the press was a drag of a scroll view around it.
    void OnPointerClick(PointerEvent* event) override;
};

} // namespace engine

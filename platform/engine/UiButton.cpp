#include "platform/engine/UiButton.h"

#include "platform/engine/UiScrollView.h"

namespace engine {

Button::Button(const Button& o) : Behaviour(o), interactable(o.interactable), onClick(o.onClick) {
    onClick.RemoveAllListeners();
}

void Button::OnPointerClick(PointerEvent*) {
    if (!interactable || !isActiveAndEnabled()) return;
    for (Object* o = &object(); o; o = o->parent())
        for (auto* s : o->GetComponents<ScrollView>())
            if (s->draggedThisPress()) return;
    onClick.Invoke();
}

} // namespace engine

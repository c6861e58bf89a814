/*
 * Turns a click into `onClick`, first walking from the button up through its parents for a dragged
 * scroll view.
 */
#include "platform/engine/UiButton.h"

#include "platform/engine/UiScrollView.h"

namespace engine {

void Button::OnPointerClick(PointerEvent*) {
    if (!interactable || !isActiveAndEnabled()) return;
    for (Object* o = &object(); o; o = o->parent())
        for (auto* s : o->GetComponents<ScrollView>())
            if (s->draggedThisPress()) return;
    onClick.Invoke();
}

} // namespace engine

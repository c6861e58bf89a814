/*
 * Sets a sprite's sorting order once, at creation: sibling index 3 gives 503.
 */
#include "core/UI/SortingCloud.h"

#include "platform/engine/SpriteRenderer.h"

namespace game {

void SortingCloud::OnCreate() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->sortingOrder = object().GetSiblingIndex() + kFirstOrder;
}

} // namespace game

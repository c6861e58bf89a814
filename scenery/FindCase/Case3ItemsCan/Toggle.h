#pragma once
// Flips a switch and shows what it lights.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace game::reveal {

inline bool Flip(bool& on, const engine::Ref<engine::Object>& shown) {
    on = !on;
    if (shown) shown->SetActive(on);
    return on;
}

} // namespace game::reveal

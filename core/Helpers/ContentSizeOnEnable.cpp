/*
 * Sets the scroll view found at creation to vertical position 1, its top; without one it only logs
 * a warning.
 */
#include "core/Helpers/ContentSizeOnEnable.h"

#include "platform/engine/Log.h"

namespace game {

void ContentSizeOnEnable::ResetScrollPos() {
    if (!rect) {
        engine::Log::Warning("ContentSizeOnEnable on \"" + object().name() + "\" has no scroll view");
        return;
    }
    rect->SetVerticalNormalizedPosition(1);
}

} // namespace game

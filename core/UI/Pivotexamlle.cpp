/*
 * Polls mouse button 0 each frame and starts a 0.2 second pivot tween while an image is set.
 */
#include "core/UI/Pivotexamlle.h"

#include "platform/engine/Input.h"
#include "platform/tween/Tweens.h"

namespace game {

void Pivotexamlle::OnFrame() {
    if (!_image || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Vec3 p = _image->position();
    tween::Pivot(*_image, {p.x, p.y + 0.5f}, 0.2f);
}

} // namespace game

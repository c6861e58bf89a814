/*
 * Builds one endless tween sequence on the first frame, from the start position OnCreate stored to
 * the destination as it stands then.
 */
#include "core/Helpers/CarsMove.h"

#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

namespace game {

void CarsMove::OnFirstFrame() {
    if (!_destination) {
        engine::Log::Warning("CarsMove on \"" + object().name() + "\" has no destination");
        return;
    }
    engine::Vec3 to = _destination->position();
    // The callbacks hold a Ref and test it, since the object may be gone when one runs.
    engine::Ref<engine::Object> self(&object());
    auto show = [self](bool on) {
        return [self, on] {
            if (self) self->SetActive(on);
        };
    };
    tween::NewSequence()
        .Append(tween::Move(transform(), to, 30))
        .AppendCall(show(false))
        .Append(tween::Move(transform(), _startPos, 1))
        .AppendCall(show(true))
        .Append(tween::Move(transform(), to, 30))
        .Loops(-1)
        .Target(object());
}

} // namespace game

/*
 * Copies the way-points' positions at creation and starts the looping tween from that copy on the
 * first frame, so way-points moved later do not alter the path.
 */
#include "scenery/AnimationRelatedScripts/DoPathExample.h"

#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

namespace game {

void DoPathExample::OnCreate() {
    if (_pathTransforms.size() > kPoints)
        engine::Log::Warning("DoPathExample on \"" + object().name() + "\": " +
                             std::to_string(_pathTransforms.size()) + " way-points, the first 12 used");
    // An unset way-point keeps its slot, so the points after it are not shifted.
    for (std::size_t i = 0; i < _pathTransforms.size() && i < kPoints; ++i)
        if (_pathTransforms[i]) _path[i] = _pathTransforms[i]->position();
}

void DoPathExample::OnFirstFrame() {
    tween::Path(transform(), std::vector<engine::Vec3>(_path.begin(), _path.end()), 10, 10)
        .Loops(-1, tween::LoopMode::Restart)
        .Ease(tween::Easing::Linear);
}

} // namespace game

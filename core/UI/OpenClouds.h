#pragma once
// The cloud groups over a map's three extra areas. On its first frame the groups of the
// areas already unlocked ("CloudSave" + level suffix) are hidden; StartCortCloud reveals the
// area just unlocked: camera to its target, clouds open, interface back, clouds hidden.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"
#include "platform/engine/Routine.h"

namespace engine {
class Animator;
class Camera;
} // namespace engine

namespace game {

class OpenClouds : public engine::Behaviour {
public:
    engine::Ref<engine::Camera> mainCamera;
    std::vector<engine::Ref<engine::Animator>> area1Animators, area2Animators, area3Animators;
    std::vector<engine::Ref<engine::Object>> area1Clouds, area2Clouds, area3Clouds;
    // Entry i - 1 is the camera target of extra area i.
    std::vector<engine::Ref<engine::Transform>> camPoses;

    // "CloudSave" + level suffix: the extra areas unlocked on this map.
    static int cloudSave();

    // Starts the reveal of the area of the current area count, then leaves house 1.
    void StartCortCloud();

    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<OpenClouds>& t);

private:
    engine::Routine Reveal();
};

} // namespace game

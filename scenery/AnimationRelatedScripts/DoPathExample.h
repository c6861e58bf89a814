#pragma once
// Loops its object along twelve way-points for ever.
#include <array>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class DoPathExample : public engine::Behaviour {
public:
    static constexpr std::size_t kPoints = 12;

    std::vector<engine::Ref<engine::Transform>> _pathTransforms;
    std::array<engine::Vec3, kPoints> _path{};

    // Copies at most twelve way-points; the rest stay at the origin.
    void OnCreate() override;
    void OnFirstFrame() override;

    static void Reflect(engine::TypeInfo<DoPathExample>& t) {
        t.Field("_pathTransforms", &DoPathExample::_pathTransforms);
    }
};

} // namespace game

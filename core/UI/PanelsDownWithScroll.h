#pragma once
// Further panels that follow the bottom bar down and up.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Reflect.h"

namespace game {

class PanelsDownWithScroll : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::RectTransform>> panels;

    void PanelsDown();
    void PanelsUp();

    static void Reflect(engine::TypeInfo<PanelsDownWithScroll>& t);
};

} // namespace game

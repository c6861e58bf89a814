#pragma once
// A cloud sprite drawn above the map: its sorting order follows its place among its siblings.
#include "platform/engine/Object.h"
#include "platform/engine/Reflect.h"

namespace game {

class SortingCloud : public engine::Behaviour {
public:
    static constexpr int kFirstOrder = 500;

    void OnCreate() override;

    static void Reflect(engine::TypeInfo<SortingCloud>&) {}
};

} // namespace game

#pragma once
// A house interior for camera and tool tests: an object with its drag controller and the
// four clamp edges at the given distances from the origin.
#include "core/UI/MoveMap.h"
#include "platform/engine/Engine.h"

namespace testing_support {

struct HouseInterior {
    engine::Object* object = nullptr;
    game::MoveMap* moveMap = nullptr;
};

inline HouseInterior MakeHouseInterior(engine::Engine& en, float right, float left, float up, float bottom) {
    HouseInterior h;
    h.object = en.CreateObject("Interior");
    auto edge = [&](const char* name, engine::Vec3 at) {
        auto* o = en.CreateObject(name, h.object);
        o->transform().SetPosition(at);
        return &o->transform();
    };
    h.moveMap = h.object->AddComponent<game::MoveMap>();
    h.moveMap->clampRight = edge("Right", {right, 0, 0});
    h.moveMap->clampLeft = edge("Left", {-left, 0, 0});
    h.moveMap->clampUp = edge("Up", {0, up, 0});
    h.moveMap->clampBottom = edge("Bottom", {0, -bottom, 0});
    return h;
}

} // namespace testing_support

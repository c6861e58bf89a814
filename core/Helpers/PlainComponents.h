#pragma once
// Component types the scene data may attach; they do nothing of their own.
#include "platform/engine/Object.h"

namespace game {

class ExtraModManager : public engine::Behaviour {
public:
    std::string_view TypeName() const override { return "ExtraModManager"; }
};

class CollidersPositionSet : public engine::Behaviour {
public:
    std::string_view TypeName() const override { return "CollidersPositionSet"; }
};

class Distance : public engine::Behaviour {
public:
    std::string_view TypeName() const override { return "Distance"; }
};

class PanHouse : public engine::Behaviour {
public:
    std::string_view TypeName() const override { return "PanHouse"; }
};

} // namespace game

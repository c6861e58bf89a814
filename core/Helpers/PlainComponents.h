#pragma once
// Component types the scene data may attach; they do nothing of their own.
#include "platform/engine/Object.h"

namespace game {

class ExtraModManager : public engine::Behaviour {};

class CollidersPositionSet : public engine::Behaviour {};

class Distance : public engine::Behaviour {};

class PanHouse : public engine::Behaviour {};

} // namespace game

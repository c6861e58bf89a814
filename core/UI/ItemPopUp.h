#pragma once
// The label that pops up where a collected item stood: its picture, its name and the count
// it makes in its list entry.
#include <string>

#include "platform/engine/Object.h"

namespace game {

class PanZoom;
class TargetUI;

// A copy of `popUp` at `at`, named "popUpInstantiate", sized by the camera zoom. Child 0's
// child 0 shows `sprite`, child 1 `label`, child 2 the entry's count with this item
// ("MyCount + 1/total"). Marks the press as no tap on the map.
engine::Object* ShowItemPopUp(const engine::Object& popUp, engine::Vec3 at, const std::string& sprite,
                              const std::string& label, TargetUI* entry, PanZoom* panZoom);

} // namespace game

#pragma once
// A house on the map: a tap opens its interior through the scene-wired `houseClickEvent`,
// from the second extra area on (on WORLDS at once), not after a drag, not while house taps
// are blocked.
#include "platform/engine/Object.h"
#include "platform/engine/PointerHandlers.h"
#include "platform/engine/Reflect.h"

namespace game {

class HouseClick : public engine::Behaviour, public engine::PointerClickHandler {
public:
    engine::EventBinding houseClickEvent;

    void OnPointerClick(engine::PointerEvent* event) override;

    static void Reflect(engine::TypeInfo<HouseClick>& t);
};

} // namespace game

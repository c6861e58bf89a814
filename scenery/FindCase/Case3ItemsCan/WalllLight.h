#pragma once
// Wall lamps lit or put out one after another; lighting them with the item uncollected frees it.
#include <vector>

#include "scenery/Reveal/Piece.h"

namespace game {

class WalllLight : public RevealPiece<WalllLight> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name};
    std::vector<engine::Ref<engine::Object>> lambLight;
    float delay = 0.1f;
    bool isLightOn = false;

    void OnPointerDown(engine::PointerEvent* /*event*/) override { StartRoutine(OpenLight()); }
    engine::Routine OpenLight();
    // End of the item's slide.
    void ItemCompleted() { MarkerMove(); }

    static void Reflect(engine::TypeInfo<WalllLight>& t) {
        t.Field("lambLight", &WalllLight::lambLight)
            .Field("_item", &WalllLight::_item)
            .Field("delay", &WalllLight::delay)
            .Field("isLightOn", &WalllLight::isLightOn);
    }
    engine::Routine RoutineByName(std::string_view name) override {
        if (name == "OpenLight") return OpenLight();
        return {};
    }
};

} // namespace game

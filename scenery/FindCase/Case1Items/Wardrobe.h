#pragma once
// A wardrobe whose door opens once a visit and lets its item hop out.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Wardrobe : public FurniturePiece<Wardrobe> {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kItem | reveal::kTapCount,
                                          .soundOnReveal = false,
                                          .countTap = true,
                                          .collectedAt = reveal::kHalfSecondIn};
    engine::Ref<engine::Object> _door;

    static void Reflect(engine::TypeInfo<Wardrobe>& t) {
        t.Field("_door", &Wardrobe::_door).Field("_item", &Wardrobe::_item);
    }

protected:
    // The door isn't touched here, so after the item is collected it stands as the scene has it.
    void ShowCollected(unsigned) override { ItemActive(false); }
    void Reveal() override {
        reveal::SetActive(_door, true);
        // Activation comes first so that the hop is seen.
        ItemActive(true);
        reveal::Hop(Item());
    }
};

} // namespace game

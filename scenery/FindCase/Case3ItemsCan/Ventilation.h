/*
 * Opened shows the open grille and hides the closed one for both hooks, and a reveal then goes on
 * to activate the item and send it out with JumpItemOut.
 */
#pragma once
// A ventilation grille that opens once and lets its item jump out.
#include "scenery/Reveal/Piece.h"

namespace game {

class Ventilation : public RevealPiece<Ventilation> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kItem,
                                          .raiseCounter = true,
                                          .collectedAt = reveal::kHalfSecondIn};
    engine::Ref<engine::Object> ventilationOpen;

    static void Reflect(engine::TypeInfo<Ventilation>& t) {
        t.Field("ventilationOpen", &Ventilation::ventilationOpen).Field("_item", &Ventilation::_item);
    }

protected:
    void Opened() {
        reveal::SetActive(ventilationOpen, true);
        // Only the renderer is disabled; the object stays active, with its other components
        // untouched.
        if (auto* r = Need(GetComponent<engine::SpriteRenderer>(), "sprite renderer")) r->enabled = false;
    }
    void ShowCollected(unsigned) override { Opened(); }
    void Reveal() override {
        Opened();
        // The item is activated before its jump starts, so the motion does not run on an inactive
        // object.
        ItemActive(true);
        JumpItemOut({7.68f, -5.72f, 0}, 1);
    }
};

} // namespace game

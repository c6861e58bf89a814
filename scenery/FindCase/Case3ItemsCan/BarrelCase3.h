/*
 * The counter carries the crack from one visit to the next: a tap raises it, and Restore reads it
 * to choose which barrel to show.
 */
#pragma once
// A barrel that cracks once for good.
#include "scenery/Reveal/Piece.h"

namespace game {

class BarrelCase3 : public RevealPiece<BarrelCase3> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name};
    engine::Ref<engine::Object> crackedBarrel;
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        // Either sign of an earlier crack ends the tap; with no crackedBarrel assigned, the
        // counter alone does.
        if ((crackedBarrel && crackedBarrel->activeSelf()) || IsFounded() != 0) return;
        reveal::SetActive(crackedBarrel, true);
        object().SetActive(false);
        RaiseCounter();
    }

    static void Reflect(engine::TypeInfo<BarrelCase3>& t) { t.Field("crackedBarrel", &BarrelCase3::crackedBarrel); }

protected:
    void Restore(unsigned moment) override {
        if (moment != reveal::kCreated) return;
        _spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
        bool cracked = IsFounded() != 0;
        reveal::SetActive(crackedBarrel, cracked);
        // The object stays active here, whereas a tap deactivates it, so the counter test in
        // OnPointerDown still has to turn taps away.
        if (auto* r = Need(_spriteRenderer, "sprite renderer")) r->enabled = !cracked;
    }
};

} // namespace game

/*
 * The tap handler is overridden here, so this class itself reads the counter, picks the opening or
 * the shake, and raises the counter.
 */
#pragma once
// A flower pot that opens its leaves once for good; later taps shake it.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Flowers : public FurniturePiece<Flowers> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name};
    engine::Ref<engine::Object> _leftLeaf, _rightLeaf;

    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        // Must be read before RaiseCounter: at 0 the pot opens, at 1 it shakes. Raising first
        // would make even the first tap shake.
        if (IsFounded() != 0)
            reveal::Shake(transform());
        else
            OwnBool("Flowerpot", true);
        RaiseCounter();
    }

    static void Reflect(engine::TypeInfo<Flowers>& t) {
        t.Field("_leftLeaf", &Flowers::_leftLeaf).Field("_rightLeaf", &Flowers::_rightLeaf);
    }

protected:
    void Restore(unsigned moment) override {
        if (moment != reveal::kCreated) return;
        bool used = IsFounded() != 0;
        // A pot opened in an earlier visit loses its collider as well as both leaves.
        if (used) OwnCollider(false);
        reveal::SetActive(_leftLeaf, !used);
        reveal::SetActive(_rightLeaf, !used);
        OwnAnimator();
    }
};

} // namespace game

/*
 * Melts the ice in two ways that should end up looking alike. Reveal animates it by setting "Ice"
 * on the animator, while ShowUsed and ShowCollected set the end state directly through Melted.
 */
#pragma once
// A block of ice that melts on a tap and frees its item.
#include "scenery/Reveal/Piece.h"

namespace game {

class Ice : public RevealPiece<Ice> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kCounter,
                                          .raiseCounter = true,
                                          .usedAt = reveal::kCreated,
                                          .collectedAt = reveal::kStarted,
                                          .collectedNeedsCounterAt = reveal::kStarted};
    engine::Ref<engine::Object> _ice, _ice1, _ice2, _ice3;

    static void Reflect(engine::TypeInfo<Ice>& t) { ReflectCommon(t); }

protected:
    void Setup() override {
        // The order of the children matters: Melted hides the first three and shows the fourth.
        _ice.Reset(Child(0));
        _ice1.Reset(Child(1));
        _ice2.Reset(Child(2));
        _ice3.Reset(Child(3));
    }
    void Melted() {
        // The animator is stopped first, so that no clip works against the pieces being set by
        // hand below.
        OwnAnimatorEnabled(false);
        for (auto* piece : {&_ice, &_ice1, &_ice2}) reveal::SetActive(*piece, false);
        reveal::SetActive(_ice3, true);
        HideIndicator();
    }
    void ShowUsed() override {
        Melted();
        ItemTappable(true);
        ItemSprite(true);
    }
    // Undoes nothing of the melting but puts the item away, where ShowUsed leaves it ready to tap.
    void ShowCollected(unsigned) override {
        Melted();
        ItemTappable(false);
        ItemActive(false);
    }
    void Reveal() override {
        OwnBool("Ice", true);
        ItemSprite(true);
        ItemTappable(true);
        HideIndicator();
    }
};

} // namespace game

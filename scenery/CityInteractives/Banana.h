/*
 * Swaps a closed banana for an opened one and makes the item visible and tappable. No animation is
 * involved, so Reveal simply runs ShowUsed, and a change to one changes the other.
 */
#pragma once
// A banana that opens on its first tap and shows its item; every tap raises its counter.
#include "scenery/Reveal/Piece.h"

namespace game {

class Banana : public RevealPiece<Banana> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kCounter,
                                          .raiseOnEveryTap = true,
                                          .usedAt = reveal::kCreated,
                                          .collectedAt = reveal::kCreated,
                                          .collectedNeedsCounterAt = reveal::kCreated};
    engine::Ref<engine::Object> _banana, _openedBanana;

    static void Reflect(engine::TypeInfo<Banana>& t) { ReflectCommon(t); }

protected:
    void Setup() override {
        // The order of the children matters: the first must be the closed banana and the second
        // the opened one.
        _banana.Reset(Child(0));
        _openedBanana.Reset(Child(1));
    }
    void Opened() {
        reveal::SetActive(_openedBanana, true);
        reveal::SetActive(_banana, false);
        HideIndicator();
    }
    void ShowUsed() override {
        Opened();
        ItemSprite(true);
        ItemTappable(true);
    }
    // Shows the opened banana without making the item visible or tappable, unlike ShowUsed.
    void ShowCollected(unsigned) override { Opened(); }
    void Reveal() override { ShowUsed(); }
};

} // namespace game

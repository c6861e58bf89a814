/*
 * A tap and a restored used state share one path through ShowUsed, while OnFrame polls the item
 * and swaps the Action and ActionReverse flags once it is found.
 */
#pragma once
// A sunflower that opens on a tap and closes again once its item is collected.
#include "scenery/Reveal/Piece.h"

namespace game {

class Sunflower : public RevealPiece<Sunflower> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kHouse | reveal::kCounter,
                                          .raiseCounter = true,
                                          .usedAt = reveal::kCreated,
                                          .collectedAt = reveal::kCreated,
                                          .collectedNeedsCounterAt = reveal::kCreated};

    void OnFrame() override {
        // Needs both a nonzero counter and a found item. From then on the same two values are
        // written again on every frame.
        if (IsFounded() == 0 || !ItemFound()) return;
        OwnBool("ActionReverse", true);
        OwnBool("Action", false);
    }

    static void Reflect(engine::TypeInfo<Sunflower>& t) { ReflectCommon(t); }

protected:
    void Setup() override { VillageSetup(); }
    void ShowUsed() override {
        ItemSprite(true);
        ItemTappable(true);
        StartAction("Action");
    }
    void ShowCollected(unsigned) override {
        // Does not last: OnFrame clears this flag again when the counter is nonzero and the item
        // found.
        OwnBool("Action", true);
        HideIndicator();
    }
    void Reveal() override { ShowUsed(); }
};

} // namespace game

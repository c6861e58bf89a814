/*
 * A tap sets the Plant flag, frees the item for tapping and slides it to _itemMovePos in half a
 * second, after which ItemCompleted stops the animator and moves the marker.
 */
#pragma once
// A potted plant that leans aside once a visit and moves its item out.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Plant : public FurniturePiece<Plant> {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kTapCount,
                                          .soundOnReveal = false,
                                          .countTap = true,
                                          .collectedAt = reveal::kStarted};
    engine::Ref<engine::Transform> _itemMovePos;

    // End of the item's move.
    void ItemCompleted() {
        OwnAnimatorEnabled(false);
        MarkerMove();
    }

    static void Reflect(engine::TypeInfo<Plant>& t) {
        t.Field("_item", &Plant::_item).Field("_itemMovePos", &Plant::_itemMovePos);
    }

protected:
    void Setup() override {
        OwnAnimator();
        ItemScript();
    }
    // Nothing is left to move, so the animator is simply stopped, as it is at the end of a live
    // move.
    void ShowCollected(unsigned) override { OwnAnimatorEnabled(false); }
    void Reveal() override {
        OwnBool("Plant", true);
        ItemTappable(true);
        engine::Object* item = Item();
        // Without an item or a target no tween starts, so ItemCompleted is not called and the
        // animator stays on.
        if (auto* to = Need(_itemMovePos, "move target"); item && to) {
            // The plant may be gone before the tween ends, so the callback tests a Ref instead of
            // using a bare this.
            engine::Ref<Plant> self(this);
            tween::Move(item->transform(), to->position(), 0.5f).WhenDone([self] {
                if (self) self->ItemCompleted();
            });
        }
    }
};

} // namespace game

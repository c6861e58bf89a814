/*
 * Starts the cow's animation on a tap and lets that clip trigger the item's own one. Reveal sets
 * "Cow" on the cow's animator and makes the item visible and tappable straight away; the Diamond
 * event later sets "Diamond" on the item's animator.
 */
#pragma once
// A cow whose animation brings out its item.
#include "scenery/Reveal/Piece.h"

namespace game {

class Cow : public RevealPiece<Cow> {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kItem | reveal::kTapCount,
                                          .countTap = true,
                                          .collectedAt = reveal::kHalfSecondIn};
    engine::Ref<engine::Animator> _itemAnimator;

    // Animation event.
    void Diamond() { ItemBool("Diamond", true); }

    static void Reflect(engine::TypeInfo<Cow>& t) {
        ReflectCommon(t);
        t.Method("Diamond", &Cow::Diamond);
    }

protected:
    void Setup() override {
        _itemAnimator.Reset(ItemAnimator());
        ItemScript();
        OwnAnimator();
    }
    // Hides the item and stops the cow's animator, so no clip brings the item out again.
    void ShowCollected(unsigned) override {
        HideIndicator();
        ItemActive(false);
        OwnAnimatorEnabled(false);
    }
    void Reveal() override {
        OwnBool("Cow", true);
        ItemSprite(true);
        ItemTappable(true);
        HideIndicator();
    }
};

} // namespace game

/*
 * Plays a pop clip on a tap and makes the item available. Reveal leaves the balloon's object
 * active so that the clip can run, and the DisableObject event then switches it off. ShowUsed and
 * ShowCollected play no clip and hide the balloon at once.
 */
#pragma once
// A balloon on the city map: a tap pops it and lets its item fall free.
#include "scenery/Reveal/Piece.h"

namespace game {

class Balloon : public RevealPiece<Balloon> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Tag,
                                          .gates = reveal::kHouse | reveal::kCounter,
                                          .raiseCounter = true,
                                          .usedAt = reveal::kCreated,
                                          .collectedAt = reveal::kCreated,
                                          .collectedNeedsCounterAt = reveal::kCreated};
    engine::Ref<engine::TapArea> _boxCollider;

    // Animation event.
    void DisableObject() {
        OwnAnimatorEnabled(false);
        object().SetActive(false);
    }

    static void Reflect(engine::TypeInfo<Balloon>& t) {
        ReflectCommon(t);
        t.Method("DisableObject", &Balloon::DisableObject);
    }

protected:
    void Setup() override {
        FirstChildToItem();
        ItemScript();
        _animator.Reset(reveal::ParentAnimator(*this));
        _boxCollider.Reset(GetComponent<engine::TapArea>());
    }
    // Hides the balloon but leaves the item tappable, where ShowCollected hides the item as well.
    void ShowUsed() override {
        object().SetActive(false);
        ItemTappable(true);
        HideIndicator();
        ItemFirstChild(true);
    }
    void ShowCollected(unsigned) override {
        object().SetActive(false);
        HideIndicator();
        // An item that is missing, or already hidden by itself or through a parent, is left alone.
        if (engine::Object* item = Item(); item && item->activeInHierarchy()) item->SetActive(false);
    }
    void Reveal() override {
        reveal::AllowItemTaps();
        ItemActive(true);
        if (auto* a = OwnAnimator()) a->Play("CityInteractivesBallon");
        // The object stays active while the clip plays, so its collider has to be turned off
        // separately.
        OwnCollider(false);
        ItemTappable(true);
        HideIndicator();
        ItemFirstChild(true);
    }
};

} // namespace game

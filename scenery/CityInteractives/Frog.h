/*
 * Keeps the item at the frog's position frame by frame until a tap, then sends it to a landing
 * point and hides the frog. `_followFrog` separates the two phases: false means the item follows,
 * true means it is free. Reveal sets the flag, makes the item visible and tappable, and ends in
 * DestroyObject, which is also registered for calls by name.
 */
#pragma once
// A frog that carries its item around until tapped, then jumps away and drops it.
#include "scenery/Reveal/Piece.h"

namespace game {

class Frog : public RevealPiece<Frog> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Tag,
                                          .gates = reveal::kTapCount,
                                          .soundBeforeGates = true,
                                          .soundOnReveal = false,
                                          .collectedAt = reveal::kStarted};
    engine::Ref<engine::ParticleEffect> _particle;
    engine::Ref<engine::TapArea> _itemBoxCollider;
    engine::Ref<engine::Transform> _itemMovePos;
    engine::Ref<engine::Object> _head;
    bool _followFrog = false;

    void OnFrame() override {
        if (_followFrog) return;
        if (engine::Object* item = Item()) item->transform().SetPosition(transform().position());
    }

    // Deactivates the frog rather than destroying it. A missing particle effect, item or landing
    // point skips its own step, and the frog still disappears.
    void DestroyObject() {
        ++_tapCountInGame;
        OwnAnimatorEnabled(false);
        if (auto* p = Need(_particle, "particle effect")) {
            // Moved before it is activated, so the effect appears where the frog was.
            p->transform().SetPosition(transform().position());
            p->object().SetActive(true);
        }
        engine::Object* item = Item();
        if (auto* to = Need(_itemMovePos, "landing point"); item && to) reveal::MoveThenTappable(*item, to->position());
        reveal::SetActive(_head, false);
        object().SetActive(false);
    }

    static void Reflect(engine::TypeInfo<Frog>& t) {
        ReflectCommon(t);
        t.Field("_particle", &Frog::_particle)
            .Field("_itemMovePos", &Frog::_itemMovePos)
            .Field("_head", &Frog::_head)
            .Method("DestroyObject", &Frog::DestroyObject);
    }
    // It carries its item until tapped, then jumps away.
    bool LeavesWhenUsed() const override { return true; }

protected:
    void Setup() override {
        ItemScript();
        _animator.Reset(reveal::ParentAnimator(*this));
        _itemBoxCollider.Reset(ItemCollider());
        ItemTappable(false);
    }
    void ShowCollected(unsigned) override {
        reveal::SetActive(_head, false);
        object().SetActive(false);
        OwnAnimatorEnabled(false);
        HideIndicator();
    }
    void Reveal() override {
        // Must be true before DestroyObject moves the item; while it is false, OnFrame would put
        // the item back on the frog.
        _followFrog = true;
        ItemActive(true);
        ItemSprite(true);
        ItemTappable(true);
        HideIndicator();
        RaiseCounter();
        DestroyObject();
    }
};

} // namespace game

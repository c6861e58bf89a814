/*
 * Reveal starts the fire and activates the bird's parent, but the bird takes no taps until the
 * clip's event reaches DisableAnimator, which also stops the animator and moves the marker.
 */
#pragma once
// A pile of wood that catches fire; the bird hidden in it (the item) flies up.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Woods : public FurniturePiece<Woods> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kItemGateHiddenWhenFound;
    engine::Ref<engine::ParticleEffect> _fireParticle;

    // Animation event.
    void DisableAnimator() {
        OwnAnimatorEnabled(false);
        ItemTappable(true);
        MarkerMove();
    }

    static void Reflect(engine::TypeInfo<Woods>& t) {
        // The field named _bird is bound to the inherited _item, so the item helpers act on the
        // bird.
        t.Field("_fireParticle", &Woods::_fireParticle)
            .Field("_bird", &Woods::_item)
            .Method("DisableAnimator", &Woods::DisableAnimator);
    }

protected:
    void Fire() {
        if (auto* f = Need(_fireParticle, "fire")) f->object().SetActive(true);
    }
    void Setup() override {
        ItemScript();
        OwnAnimator();
        // Only DisableAnimator lifts this lock within the class, so a clip without that event
        // would leave the bird untappable.
        ItemTappable(false);
    }
    void ShowCollected(unsigned) override {
        Fire();
        ItemActive(false);
        OwnAnimatorEnabled(false);
    }
    void Reveal() override {
        Fire();
        OwnBool("Fire", true);
        if (engine::Object* bird = Item(); bird && Need(bird->parent(), "bird's parent")) bird->parent()->SetActive(true);
    }
};

} // namespace game

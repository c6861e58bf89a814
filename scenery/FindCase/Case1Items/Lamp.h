#pragma once
// A lamp switched on once for good: its light shows the item and sends the cat away.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Lamp : public FurniturePiece<Lamp> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kCounter,
                                          .soundOnReveal = false,
                                          .raiseCounter = true,
                                          .usedAt = reveal::kCreated};
    engine::Ref<engine::Object> _cat;
    engine::Ref<engine::Object> _lampOff, _lampOn;
    engine::Ref<engine::Transform> _catMovePos;

    // Animation event at the end of the switch-on.
    void EnableCollider() {
        OwnAnimatorEnabled(false);
        ItemTappable(true);
    }

    static void Reflect(engine::TypeInfo<Lamp>& t) {
        t.Field("_cat", &Lamp::_cat)
            .Field("_item", &Lamp::_item)
            .Field("_catMovePos", &Lamp::_catMovePos)
            .Method("EnableCollider", &Lamp::EnableCollider);
    }

protected:
    void Setup() override {
        _lampOff.Reset(Child(0));
        _lampOn.Reset(Child(1));
        OwnAnimator();
    }
    // Switched on in an earlier visit, whatever became of the item.
    void Restore(unsigned moment) override {
        if (moment != reveal::kCreated || IsFounded() == 0) return;
        OwnAnimatorEnabled(false);
        if (_cat && Need(_catMovePos, "cat's place")) _cat->transform().SetPosition(_catMovePos->position());
        reveal::SetActive(_lampOff, false);
        reveal::SetActive(_lampOn, true);
        if (engine::Object* item = Item(); item && item->activeInHierarchy()) {
            ItemTappable(true);
            ItemSprite(true);
            MarkerMove();
        }
    }
    void Reveal() override {
        OwnBool("Lamp", true);
        ItemSprite(true);
        MarkerMove();
    }
};

} // namespace game

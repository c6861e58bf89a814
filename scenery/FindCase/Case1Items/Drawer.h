#pragma once
// A drawer that opens once and lets its item hop out.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Drawer : public FurniturePiece<Drawer> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kItemGateHiddenWhenFound;
    engine::Ref<engine::Object> _drawer;

    static void Reflect(engine::TypeInfo<Drawer>& t) {
        t.Field("_drawer", &Drawer::_drawer).Field("_item", &Drawer::_item);
    }

protected:
    void ShowCollected(unsigned) override { ItemActive(false); }
    void Reveal() override {
        OwnCollider(false);
        reveal::SetActive(_drawer, true);
        // The item has to be active before the hop, or the move would play unseen.
        ItemActive(true);
        reveal::Hop(Item());
    }
};

} // namespace game

#pragma once
// A desk whose drawer opens and lets its item hop out.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Desk : public FurniturePiece<Desk> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kItemGateHiddenWhenFound;
    engine::Ref<engine::Object> _drawer;

    static void Reflect(engine::TypeInfo<Desk>& t) { t.Field("_drawer", &Desk::_drawer).Field("_item", &Desk::_item); }

protected:
    void ShowCollected(unsigned) override { ItemActive(false); }
    void Reveal() override {
        reveal::SetActive(_drawer, true);
        ItemActive(true);
        reveal::Hop(Item());
    }
};

} // namespace game

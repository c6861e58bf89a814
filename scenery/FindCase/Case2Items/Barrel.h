/*
 * Both hooks go through Burst, which swaps the whole barrel for its pieces; a reveal first enables
 * the item's tap area, while a collected item has that area's whole object deactivated.
 */
#pragma once
// A barrel that bursts into pieces and leaves its item.
#include <vector>

#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Barrel : public FurniturePiece<Barrel> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kItemGateHiddenWhenFound;
    std::vector<engine::Ref<engine::Object>> _barrelPieces;
    engine::Ref<engine::TapArea> _itemCollider;

    static void Reflect(engine::TypeInfo<Barrel>& t) {
        t.Field("_barrelPieces", &Barrel::_barrelPieces)
            .Field("_itemCollider", &Barrel::_itemCollider)
            .Field("_tapAndCollectItems", &Barrel::_tapAndCollectItems);
    }

protected:
    void Burst() {
        // Pieces parented to this object would stay hidden with it, so they need a place elsewhere
        // in the scene.
        object().SetActive(false);
        for (auto& p : _barrelPieces) reveal::SetActive(p, true);
    }
    void ShowCollected(unsigned) override {
        Burst();
        if (auto* c = Need(_itemCollider, "item collider")) c->object().SetActive(false);
    }
    void Reveal() override {
        if (auto* c = Need(_itemCollider, "item collider")) c->enabled = true;
        Burst();
    }
};

} // namespace game

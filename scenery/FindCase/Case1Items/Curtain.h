/*
 * Tap and restored state both end in Open, which swaps the closed curtain for the two window
 * objects; they differ in that the tap makes the item tappable and the restore deactivates it.
 */
#pragma once
// A curtain that opens on the window behind it, where the item waits.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Curtain : public FurniturePiece<Curtain> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kItemGateHiddenWhenFound;
    engine::Ref<engine::Object> _windowLeft, _windowRight, _close;

    static void Reflect(engine::TypeInfo<Curtain>& t) {
        t.Field("_windowLeft", &Curtain::_windowLeft)
            .Field("_windowRight", &Curtain::_windowRight)
            .Field("_close", &Curtain::_close)
            .Field("_item", &Curtain::_item);
    }

protected:
    void Open() {
        reveal::SetActive(_close, false);
        reveal::SetActive(_windowLeft, true);
        reveal::SetActive(_windowRight, true);
        // Keeps the open state final, as nothing in this class turns the collider on again.
        OwnCollider(false);
    }
    void ShowCollected(unsigned) override {
        ItemActive(false);
        Open();
    }
    void Reveal() override {
        ItemTappable(true);
        Open();
    }
};

} // namespace game

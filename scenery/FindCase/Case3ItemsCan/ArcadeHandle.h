#pragma once
// An arcade machine's handle: each pull flips the screen; switching it on frees the item.
#include "scenery/Reveal/Piece.h"

namespace game {

class ArcadeHandle : public RevealPiece<ArcadeHandle> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name};
    engine::Ref<engine::Object> arcadeScreen;
    engine::Ref<engine::Object> parent;
    bool isScreenOn = false;

    void OnPointerDown(engine::PointerEvent* /*event*/) override;
    // End of the item's jump.
    void ItemCompleted() {
        ItemTappable(true);
        MarkerMove();
    }

    static void Reflect(engine::TypeInfo<ArcadeHandle>& t) {
        t.Field("arcadeScreen", &ArcadeHandle::arcadeScreen)
            .Field("parent", &ArcadeHandle::parent)
            .Field("_item", &ArcadeHandle::_item)
            .Field("isScreenOn", &ArcadeHandle::isScreenOn);
    }

private:
    void Pulled();
};

} // namespace game

#pragma once
// A music box played and stopped by turns; each start with the item uncollected frees it.
#include "scenery/FindCase/Case3ItemsCan/Toggle.h"
#include "scenery/Reveal/Piece.h"

namespace game {

class Musicbox : public RevealPiece<Musicbox> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name};
    engine::Ref<engine::Object> musicNotes;
    bool isMusicOn = false;

    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        if (!reveal::Flip(isMusicOn, musicNotes) || ItemFound()) return;
        ItemActive(true);
        JumpItemOut({0.75f, -1, 0}, 0.2f, true);
        RaiseCounter();
        reveal::PlayFoundSound();
    }

    static void Reflect(engine::TypeInfo<Musicbox>& t) {
        t.Field("musicNotes", &Musicbox::musicNotes)
            .Field("_item", &Musicbox::_item)
            .Field("isMusicOn", &Musicbox::isMusicOn);
    }
};

} // namespace game

#pragma once
// A pair of loudspeakers: a tap starts the music and a note (the item) floats out.
#include "scenery/Reveal/Piece.h"

namespace game {

class Stereos : public RevealPiece<Stereos> {
public:
    // Speakers sharing a tag share the counter.
    static constexpr reveal::Steps kSteps = [] {
        reveal::Steps s = reveal::kSoundFirst;
        s.counter = reveal::CounterKey::Tag;
        return s;
    }();
    engine::Ref<engine::Animator> _itemAnimator;

    // Animation event.
    void Note() { ItemBool("Note", true); }

    static void Reflect(engine::TypeInfo<Stereos>& t) {
        ReflectCommon(t);
        t.Method("Note", &Stereos::Note);
    }

protected:
    void Setup() override { _itemAnimator.Reset(ItemAnimator()); }
    void ShowCollected(unsigned) override {
        HideIndicator();
        if (auto* a = ItemAnimator()) a->SetEnabled(false);
        OwnBool("Stereos", true);
    }
    void Reveal() override {
        OwnBool("Stereos", true);
        ItemSprite(true);
        ItemTappable(true);
        HideIndicator();
    }
};

} // namespace game

#pragma once
// A pair of loudspeakers: a tap starts the music and a note (the item) floats out.
#include "scenery/Reveal/Piece.h"

namespace game {

class Stereos : public RevealPiece<Stereos> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Tag,
                                          .gates = reveal::kTapCount,
                                          .soundBeforeGates = true,
                                          .soundOnReveal = false,
                                          .raiseCounter = true,
                                          .countTap = true,
                                          .collectedAt = reveal::kStarted};
    engine::Ref<engine::Animator> _itemAnimator;

    // Animation event.
    void Note() { ItemBool("Note", true); }

    static void Reflect(engine::TypeInfo<Stereos>& t) {
        ReflectCommon(t);
        t.Method("Note", &Stereos::Note);
    }
    std::string_view TypeName() const override { return "Stereos"; }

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

/*
 * Swaps the standing dog for the lying one, sets the pig running and shows the item. Reveal and
 * ShowCollected share DogDown for the scene change; Reveal alone then places the item and makes it
 * tappable.
 */
#pragma once
// A dog guarding pigs: a tap lays the dog down, the pig runs and the item shows.
#include "scenery/Reveal/Piece.h"

namespace game {

class DogAndPigs : public RevealPiece<DogAndPigs> {
public:
    static constexpr const reveal::Steps& kSteps = reveal::kVillageSoundFirst;
    engine::Ref<engine::Object> _dogStand, _dogLying, _pig;
    engine::Vec3 firstPos;

    static void Reflect(engine::TypeInfo<DogAndPigs>& t) {
        ReflectCommon(t);
        t.Field("firstPos", &DogAndPigs::firstPos);
    }

protected:
    void Setup() override {
        // Called by hand because this class overrides Setup to store its three children, whose
        // order must be standing dog, lying dog, pig.
        VillageSetup();
        _dogStand.Reset(Child(0));
        _dogLying.Reset(Child(1));
        _pig.Reset(Child(2));
    }
    void DogDown() {
        reveal::SetActive(_dogStand, false);
        reveal::SetActive(_dogLying, true);
        // A missing pig skips the animator lookup altogether; the dog still lies down.
        if (auto* a = _pig ? Need(_pig->GetComponent<engine::Animator>(), "pig animator") : nullptr)
            a->SetBool("PigMove", true);
        HideIndicator();
    }
    void ShowCollected(unsigned) override {
        DogDown();
        // Counts as a tap although none took place.
        ++_tapCountInGame;
    }
    void Reveal() override {
        // Moves the item to `firstPos`, relative to its parent, before its sprite is shown.
        if (engine::Object* item = Item()) item->transform().SetLocalPosition(firstPos);
        DogDown();
        ItemSprite(true);
        ItemTappable(true);
        ItemFirstChild(true);
    }
};

} // namespace game

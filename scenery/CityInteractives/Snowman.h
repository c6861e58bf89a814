/*
 * Empties the snowman on a tap and makes its item visible and tappable. Setup keeps the item
 * untappable until then. The already-found case is handled by the StartCor routine, started on the
 * first frame, and not by a `collectedAt` step.
 */
#pragma once
// A snowman that gives up what it holds when tapped.
#include "scenery/Reveal/Piece.h"

namespace game {

class Snowman : public RevealPiece<Snowman> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kItem | reveal::kTapCount,
                                          .raiseCounter = true,
                                          .countTap = true};
    engine::Ref<engine::TapArea> _itemBoxCollider;

    void OnFirstFrame() override { StartRoutine("StartCor"); }
    // Turns the name passed to StartRoutine into the routine; an unknown name gives an empty one.
    engine::Routine RoutineByName(std::string_view name) override {
        if (name == "StartCor") return StartCor();
        return {};
    }

    static void Reflect(engine::TypeInfo<Snowman>& t) { ReflectCommon(t); }

protected:
    engine::Routine StartCor() {
        // The found check comes half a second after the first frame; an item not found by then
        // leaves the snowman as it is.
        co_await engine::Wait{0.5};
        if (!ItemFound()) co_return;
        ItemActive(false);
        HideIndicator();
        if (engine::Object* second = Child(1)) second->SetActive(false);
    }
    void Setup() override {
        // Renames the second child, the same one that StartCor hides once the item is found.
        if (engine::Object* second = Child(1)) second->SetName("Scavenger_World2_3");
        OwnAnimator();
        _itemBoxCollider.Reset(ItemCollider());
        ItemTappable(false);
    }
    void Reveal() override {
        ItemTappable(true);
        ItemSprite(true);
        OwnBool("Empty", true);
        HideIndicator();
    }
};

} // namespace game

/*
 * ChickenOut swaps the closed bird for the open one in every state this class shows. Reveal blanks
 * the clock's sprite, sets the Watch flag and then reuses ShowUsed. A used clock restored later
 * therefore gets the same bird, tappable item and marker move as a fresh tap.
 */
#pragma once
// A cuckoo clock: its first tap lets the chicken out with the item; every tap counts.
#include "scenery/FindCase/FindCaseClick.h"

namespace game {

class Watch : public FurniturePiece<Watch> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kCounter,
                                          .soundOnReveal = false,
                                          .raiseOnEveryTap = true,
                                          .usedAt = reveal::kCreated,
                                          .collectedAt = reveal::kCreated,
                                          .collectedNeedsCounterAt = reveal::kCreated};
    engine::Ref<engine::Object> _openChicken, _closeChicken;
    // Filled by Setup from the clock's own object and not listed in Reflect, so it is empty until
    // Setup has run.
    engine::Ref<engine::SpriteRenderer> _spriteRenderer;

    static void Reflect(engine::TypeInfo<Watch>& t) {
        t.Field("_openChicken", &Watch::_openChicken)
            .Field("_closeChicken", &Watch::_closeChicken)
            .Field("_item", &Watch::_item);
    }

protected:
    void ChickenOut() {
        reveal::SetActive(_openChicken, true);
        reveal::SetActive(_closeChicken, false);
    }
    void Setup() override {
        OwnAnimator();
        ItemScript();
        _spriteRenderer.Reset(GetComponent<engine::SpriteRenderer>());
    }
    void ShowUsed() override {
        ChickenOut();
        ItemTappable(true);
        MarkerMove();
    }
    void ShowCollected(unsigned) override { ChickenOut(); }
    void Reveal() override {
        // The renderer stays enabled and only its sprite is emptied. ShowUsed does not do this, so
        // a restored clock keeps its sprite.
        if (auto* r = Need(_spriteRenderer, "sprite renderer")) r->sprite.clear();
        OwnBool("Watch", true);
        ShowUsed();
    }
};

} // namespace game

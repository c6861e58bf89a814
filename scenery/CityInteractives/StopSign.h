/*
 * Turns the sign, starts the pit animation and sends the item to its landing point. On a tap,
 * Reveal puts the item at `firstPos`, swaps the sprite and starts both animations through
 * PlayAnimatiton; the ItemFall event then moves the item on. ShowUsed builds the end state
 * directly, with the item already at the landing point, while ShowCollected hides the item.
 */
#pragma once
// A stop sign at a pit: a tap turns it to "go" and its item falls to the landing point.
#include <string>

#include "scenery/Reveal/Piece.h"

namespace game {

class StopSign : public RevealPiece<StopSign> {
public:
    static constexpr reveal::Steps kSteps{.counter = reveal::CounterKey::Name,
                                          .gates = reveal::kCounter,
                                          .raiseCounter = true,
                                          .usedAt = reveal::kCreated,
                                          .collectedAt = reveal::kCreated,
                                          .collectedNeedsCounterAt = reveal::kCreated};
    engine::Ref<engine::Animator> _pitAnimator;
    engine::Ref<engine::Object> _damper1, _damper2, _damper3;
    std::string _goSprite;
    engine::Ref<engine::TapArea> _itemBoxCollider;
    engine::Ref<engine::Transform> _itemMovePos;
    engine::Vec3 firstPos;

    // Also wired to other editor events.
    void PlayAnimatiton() {
        // The sign's own animator is optional here; the pit animation is started either way.
        if (auto* a = OwnAnimator()) a->Play("CityInteractivesStopSign");
        PitStop();
    }
    // Animation event.
    void ItemFall() {
        engine::Object* item = Item();
        // An item that is missing or inactive, such as one ShowCollected has hidden, is not moved.
        if (!item || !item->activeInHierarchy()) return;
        ItemSprite(true);
        if (auto* to = Need(_itemMovePos, "landing point")) reveal::MoveThenTappable(*item, to->position());
    }

    static void Reflect(engine::TypeInfo<StopSign>& t) {
        ReflectCommon(t);
        t.Field("_pitAnimator", &StopSign::_pitAnimator)
            .Field("_damper1", &StopSign::_damper1)
            .Field("_damper2", &StopSign::_damper2)
            .Field("_damper3", &StopSign::_damper3)
            .Field("_goSprite", &StopSign::_goSprite)
            .Field("_itemMovePos", &StopSign::_itemMovePos)
            .Field("firstPos", &StopSign::firstPos)
            .Method("PlayAnimatiton", &StopSign::PlayAnimatiton)
            .Method("ItemFall", &StopSign::ItemFall);
    }

protected:
    void PitStop() {
        if (auto* a = Need(_pitAnimator, "pit animator")) a->Play("PitStop");
    }
    void ShowGo() {
        if (auto* r = Need(GetComponent<engine::SpriteRenderer>(), "sprite renderer")) r->sprite = _goSprite;
    }
    // Also hides the indicator on behalf of ShowUsed and ShowCollected. Reveal does not come
    // through here and hides it itself.
    void Dampers() {
        for (auto* d : {&_damper1, &_damper2, &_damper3}) reveal::SetActive(*d, true);
        HideIndicator();
    }
    void Setup() override {
        ItemScript();
        OwnAnimator();
        _itemBoxCollider.Reset(ItemCollider());
        // Keeps the item from being tapped until ShowUsed or Reveal turns this back on.
        ItemTappable(false);
    }
    void ShowUsed() override {
        PitStop();
        ShowGo();
        Dampers();
        ItemTappable(true);
        // Places the item at once, without the movement ItemFall uses. The landing point is a
        // world position, whereas `firstPos` in Reveal is relative to the item's parent.
        if (engine::Object* item = Item(); item && Need(_itemMovePos, "landing point"))
            item->transform().SetPosition(_itemMovePos->position());
        ItemSprite(true);
    }
    void ShowCollected(unsigned) override {
        PitStop();
        ItemActive(false);
        Dampers();
    }
    void Reveal() override {
        ItemSprite(true);
        ItemTappable(true);
        // Sets where the fall starts, so it comes before PlayAnimatiton, whose clip can fire
        // ItemFall.
        if (engine::Object* item = Item()) item->transform().SetLocalPosition(firstPos);
        ShowGo();
        PlayAnimatiton();
        HideIndicator();
    }
};

} // namespace game

/*
 * Leaves the visible reaction to two event bindings and handles the item, sound and scan object
 * itself. A tap that reaches Reveal fires `interactiveOnMouseDown`, while ShowCollected fires
 * `interactiveStart` instead. Both switch `_scanInteractive` off.
 */
#pragma once
// A generic piece whose visible effect the scene data wires as events.
#include "scenery/Reveal/Piece.h"

namespace game {

class CountryInteractives : public RevealPiece<CountryInteractives> {
public:
    // The sound step is off here because Reveal plays the found sound itself.
    static constexpr reveal::Steps kSteps{
        .gates = reveal::kItem, .soundOnReveal = false, .collectedAt = reveal::kStarted};
    engine::EventBinding interactiveStart, interactiveOnMouseDown;
    engine::Ref<engine::Object> _scanInteractive;
    engine::Ref<engine::TapArea> _collider;
    bool isCompassItem = false;
    engine::Vec3 itemLocalPos;

    static void Reflect(engine::TypeInfo<CountryInteractives>& t) {
        // Lists its fields itself instead of calling ReflectCommon. The registered string
        // "_tapAndColletItems" is spelled differently from its member, so renaming one does not
        // rename the other.
        t.Field("interactiveStart", &CountryInteractives::interactiveStart)
            .Field("interactiveOnMouseDown", &CountryInteractives::interactiveOnMouseDown)
            .Field("_tapAndColletItems", &CountryInteractives::_tapAndCollectItems)
            .Field("_scanInteractive", &CountryInteractives::_scanInteractive)
            .Field("isCompassItem", &CountryInteractives::isCompassItem)
            .Field("itemLocalPos", &CountryInteractives::itemLocalPos);
    }

protected:
    void Setup() override { _collider.Reset(GetComponent<engine::TapArea>()); }
    void ShowCollected(unsigned) override {
        interactiveStart.Invoke();
        reveal::SetActive(_scanInteractive, false);
    }
    void Reveal() override {
        // With `isCompassItem` false, the item keeps its place and `itemLocalPos` is unused.
        if (isCompassItem)
            if (engine::Object* item = Item()) item->transform().SetLocalPosition(itemLocalPos);
        reveal::PlayFoundSound();
        OwnCollider(false);
        interactiveOnMouseDown.Invoke();
        reveal::SetActive(_scanInteractive, false);
    }
};

} // namespace game

#pragma once
// A house-interior piece whose effect the scene data wires as events: at the start, a found
// item invokes `interactiveStart`; a tap invokes `interactiveOnMouseDown`, plays the found
// sound and switches the piece's tap area off.
#include "scenery/Reveal/Piece.h"

namespace game {

class WiredHousePiece : public SceneryReveal {
public:
    static constexpr reveal::Steps kSteps{.gates = reveal::kItem, .soundOnReveal = false, .collectedAt = reveal::kStarted};

    engine::EventBinding interactiveStart, interactiveOnMouseDown;
    engine::Ref<engine::TapArea> _collider;

    // The item's house marker onto the item.
    void ItemPos() { MarkerMove(); }

    template <class T>
    static void ReflectCommon(engine::TypeInfo<T>& t) {
        t.Field("interactiveStart", &T::interactiveStart)
            .Field("interactiveOnMouseDown", &T::interactiveOnMouseDown)
            .Field("_tapAndColletItems", &T::_tapAndCollectItems)
            .Method("ItemPos", &T::ItemPos);
    }

protected:
    WiredHousePiece() : SceneryReveal(kSteps) {}
    // What the piece adds after the common tap.
    virtual void Move() {}

    void Setup() override { _collider.Reset(GetComponent<engine::TapArea>()); }
    void ShowCollected(unsigned) override { interactiveStart.Invoke(); }
    void Reveal() override {
        interactiveOnMouseDown.Invoke();
        reveal::PlayFoundSound();
        if (_collider) _collider->enabled = false;
        Move();
    }
};

} // namespace game

#pragma once
// A cash register whose drawer slides out on every tap; the first tap ever sounds.
#include "scenery/Reveal/Piece.h"

namespace game {

class CashRegister : public RevealPiece<CashRegister> {
public:
    static constexpr reveal::Steps kSteps{
        .counter = reveal::CounterKey::Name, .gates = reveal::kCounter, .raiseCounter = true};

    void OnPointerDown(engine::PointerEvent* /*event*/) override {
        SlideSecondChild();
        Tap();
    }

    static void Reflect(engine::TypeInfo<CashRegister>& t) { t.Field("_item", &CashRegister::_item); }
};

} // namespace game

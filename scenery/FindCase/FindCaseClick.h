#pragma once
// The base of the house-interior furniture: by default a tap shakes the piece's scale.
#include "scenery/Reveal/Piece.h"

namespace game {

class FindCaseClick : public SceneryReveal {
public:
    void OnPointerDown(engine::PointerEvent* /*event*/) override { reveal::Shake(transform()); }

protected:
    static constexpr reveal::Steps kNoSteps{};
    FindCaseClick() : SceneryReveal(kNoSteps) {}
    explicit FindCaseClick(const reveal::Steps& steps) : SceneryReveal(steps) {}
};

// A piece that runs the scenery reveal with its own steps on a tap.
template <class Self>
class FurniturePiece : public FindCaseClick {
public:
    void OnPointerDown(engine::PointerEvent* /*event*/) override { Tap(); }

protected:
    FurniturePiece() : FindCaseClick(Self::kSteps) {}
};

namespace reveal {
// Furniture that switches its item off 0.5 s after the start once the item is found.
inline constexpr Steps kItemGateHiddenWhenFound{.gates = kItem, .soundOnReveal = false, .collectedAt = kHalfSecondIn};
} // namespace reveal

} // namespace game

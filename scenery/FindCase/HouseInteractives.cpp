/*
 * Picks the extra move of a tapped piece by looking its object name up in a fixed table; a name
 * outside the table adds nothing to the common tap.
 */
#include "scenery/FindCase/HouseInteractives.h"

#include <string_view>

namespace game {

namespace {

enum class MoveKind { Hop, GrowAndShrink, Marker, VentJump, RegisterSlide };

struct NamedMove {
    std::string_view name;
    MoveKind move;
};

// The object's exact name picks the move.
constexpr NamedMove kMoves[] = {
    {"Drawer", MoveKind::Hop},          {"Wardrobe", MoveKind::Hop},           {"Desk", MoveKind::Hop},
    {"Bed", MoveKind::GrowAndShrink},   {"Paint", MoveKind::Marker},           {"Lamp", MoveKind::Marker},
    {"Watch", MoveKind::Marker},        {"Ventilation", MoveKind::VentJump},   {"Cashregister", MoveKind::RegisterSlide},
};

} // namespace

void HouseInteractives::Move() {
    const NamedMove* found = nullptr;
    // The match is exact and case-sensitive, so "drawer" finds no move.
    for (const auto& m : kMoves)
        if (m.name == object().name()) found = &m;
    if (!found) return;
    switch (found->move) {
    case MoveKind::Hop: reveal::Hop(Item()); break;
    case MoveKind::GrowAndShrink: reveal::GrowAndShrink(Item()); break;
    case MoveKind::Marker: MarkerMove(); break;
    // The jump takes 1 s; JumpItemOut then makes the item tappable and brings its marker along.
    case MoveKind::VentJump: JumpItemOut({7.68f, -5.72f, 0}, 1); break;
    // Needs a second child on the piece itself, not on the item.
    case MoveKind::RegisterSlide: SlideSecondChild(); break;
    }
}

} // namespace game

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
    for (const auto& m : kMoves)
        if (m.name == object().name()) found = &m;
    if (!found) return;
    engine::Object* item = Item();
    switch (found->move) {
    case MoveKind::Hop: reveal::Hop(item); break;
    case MoveKind::GrowAndShrink: reveal::GrowAndShrink(item); break;
    case MoveKind::Marker: MarkerMove(); break;
    case MoveKind::VentJump:
        if (item) {
            engine::Ref<HouseInteractives> self(this);
            tween::LocalJump(item->transform(), {7.68f, -5.72f, 0}, 0.4f, 1, 1).WhenDone([self] {
                if (self) self->VentItemCompleted();
            });
        }
        break;
    case MoveKind::RegisterSlide:
        if (engine::Object* part = Child(1)) {
            engine::Ref<engine::TapArea> collider(ItemCollider());
            tween::LocalMove(part->transform(), {-0.21f, 0.013f, 0}, 1).WhenDone([collider] {
                if (collider) collider->enabled = true;
            });
        }
        break;
    }
}

} // namespace game

#include "app/lib/skills/Skills.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Camera.h"
#include "scenery/Reveal/SceneryReveal.h"

namespace app::skills {

namespace {
// The scenery piece that brings `item` out (a piece beside a hidden item), if any.
engine::Object* PieceBringingOut(const Sight& sight, const game::TapAndCollectItems& item) {
    for (auto* piece : sight.engine.FindObjectsOfType<game::SceneryReveal>())
        if (piece->_tapAndCollectItems.Get() == &item || piece->_item.Get() == &item.object()) return &piece->object();
    return nullptr;
}

engine::Vec3 CentreOf(const engine::Object& o) {
    if (auto* area = o.GetComponent<engine::TapArea>()) return area->worldBounds().center();
    return o.transform().position();
}

// Nothing to tap in view: drag the map toward the nearest item. Standing over an item that
// does not show yet, look at the scenery that brings it out. A drag that cannot start (a
// tutorial holds the map) becomes a tap on whatever blocks it, or on a free point of the map.
class DragTowardNearestItemSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        const auto& unfound = sight.UnfoundNearestFirst();
        if (unfound.empty()) return Proposal::Pass();
        if (auto drag = DragToward(sight, Sight::TapPoint(*unfound.front()))) return Proposal::Play(*drag);
        if (auto* piece = PieceBringingOut(sight, *unfound.front()))
            if (auto drag = DragToward(sight, CentreOf(*piece))) return Proposal::Play(*drag);
        if (auto button = sight.FrontButton()) return Proposal::Play(Gesture::Tap(*button));
        if (auto free = sight.FreeScreenPoint()) return Proposal::Play(Gesture::Tap(*free));
        return Proposal::Pass();
    }
};
} // namespace

std::unique_ptr<Skill> DragTowardNearestItem() { return std::make_unique<DragTowardNearestItemSkill>(); }

} // namespace app::skills

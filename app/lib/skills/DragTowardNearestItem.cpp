#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
// Nothing to tap in view: drag the map toward the nearest item. A drag that cannot start (a
// tutorial holds the map) becomes a tap on whatever blocks it, or on a free point of the map.
class DragTowardNearestItemSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        const auto& unfound = sight.UnfoundNearestFirst();
        if (unfound.empty()) return Proposal::Pass();
        if (auto drag = DragToward(sight, Sight::TapPoint(*unfound.front()))) return Proposal::Play(*drag);
        if (auto button = sight.FrontButton()) return Proposal::Play(Gesture::Tap(*button));
        if (auto free = sight.FreeScreenPoint()) return Proposal::Play(Gesture::Tap(*free));
        return Proposal::Pass();
    }
};
} // namespace

std::unique_ptr<Skill> DragTowardNearestItem() { return std::make_unique<DragTowardNearestItemSkill>(); }

} // namespace app::skills

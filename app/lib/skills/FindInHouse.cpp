#include "app/lib/skills/House.h"
#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
constexpr float kNearSpread = 200, kFarSpread = 500; // pixels between the two fingers

// Inside a house: taps the nearest item a tap reaches; otherwise zooms in until the interior
// can be dragged and drags it so that the nearest item comes toward the middle.
class FindInHouseSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto left = UnfoundHouseItems(sight);
        if (left.empty() || !sight.camera) return Proposal::Pass();
        for (auto* item : left)
            if (auto at = sight.Reachable(item->object(), Sight::TapPoint(*item))) return Proposal::Play(Gesture::Tap(*at));
        if (sight.camera->orthographicSize > game::MoveMap::kSnapBackSize) {
            engine::Vec2 middle{sight.engine.screenWidth() / 2.0f, sight.engine.screenHeight() / 2.0f};
            return Proposal::Play(Gesture::Pinch(sight.FreeScreenPoint().value_or(middle), kNearSpread, kFarSpread));
        }
        if (auto drag = DragToward(sight, Sight::TapPoint(*left.front()))) return Proposal::Play(*drag);
        return Proposal::Wait();
    }
};
} // namespace

std::unique_ptr<Skill> FindInHouse() { return std::make_unique<FindInHouseSkill>(); }

} // namespace app::skills

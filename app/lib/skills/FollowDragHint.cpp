#include "app/lib/skills/Skills.h"
#include "app/lib/skills/TutorialMoments.h"
#include "core/Managers/GameManager.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Prefs.h"

namespace app::skills {

namespace {
// A new player does not drag the map before the drag hint says so: with nothing left in view
// they wait for it, then drag toward the nearest item.
class FollowDragHintSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        if (!gm || !gm->dragTutorial || gm->tutorialNumber <= 2) return Proposal::Pass();
        if (Showing(gm->dragTutorial.Get())) {
            const auto& unfound = sight.UnfoundNearestFirst();
            if (!unfound.empty())
                if (auto drag = DragToward(sight, Sight::TapPoint(*unfound.front()))) return Proposal::Play(*drag);
            if (auto free = sight.FreeScreenPoint()) return Proposal::Play(Gesture::Drag(*free, {-240, 0}));
            return Proposal::Pass();
        }
        if (engine::Prefs::GetInt("DragTutorial", 0) == 0) return Proposal::Wait();
        return Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        moments_.Watch(p.scene, sight.map && Showing(sight.map->dragTutorial.Get()), moments);
    }

private:
    TutorialMoments moments_{"drag hint"};
};
} // namespace

std::unique_ptr<Skill> FollowDragHint() { return std::make_unique<FollowDragHintSkill>(); }

} // namespace app::skills

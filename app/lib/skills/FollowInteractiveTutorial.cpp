#include "app/lib/skills/Skills.h"
#include "app/lib/skills/TutorialMoments.h"
#include "core/Managers/GameManager.h"
#include "core/UI/InteractiveTutorial.h"
#include "platform/engine/UiButton.h"

namespace app::skills {

namespace {
constexpr double kReading = 1.5; // seconds on the first page before its button

// The interactive-objects tutorial: read its first page, tap its button; the second page lets
// item taps through, and the next find closes the panel.
class FollowInteractiveTutorialSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        auto* panel = game::InteractiveTutorial::Instance.Get();
        if (!gm || !panel || !Showing(gm->interactiveTutorial.Get()) || !Showing(panel->normalText.Get())) {
            since_ = -1;
            return Proposal::Pass();
        }
        if (since_ < 0) since_ = sight.now;
        if (sight.now - since_ < kReading) return Proposal::Wait();
        for (auto* button : panel->object().GetComponentsInChildren<engine::Button>())
            if (auto at = sight.Reachable(*button)) return Proposal::Play(Gesture::Tap(*at));
        return Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        moments_.Watch(p.scene, sight.map && Showing(sight.map->interactiveTutorial.Get()), moments);
    }

private:
    double since_ = -1;
    TutorialMoments moments_{"interactive objects"};
};
} // namespace

std::unique_ptr<Skill> FollowInteractiveTutorial() { return std::make_unique<FollowInteractiveTutorialSkill>(); }

} // namespace app::skills

#include "app/lib/skills/Skills.h"
#include "app/lib/skills/TutorialMoments.h"
#include "core/Managers/GameManager.h"
#include "platform/engine/Camera.h"

namespace app::skills {

namespace {
constexpr float kNearSpread = 200, kFarSpread = 600; // pixels between the two fingers

// When the zoom hint shows, pinch the fingers apart to zoom in, then together to look around
// as before.
class FollowZoomHintSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        if (!gm) return Proposal::Pass();
        if (Showing(gm->zoomTutorial.Get())) {
            if (auto at = sight.FreeScreenPoint()) {
                zoomedIn_ = true;
                return Proposal::Play(Gesture::Pinch(*at, kNearSpread, kFarSpread));
            }
            return Proposal::Pass();
        }
        if (zoomedIn_) {
            zoomedIn_ = false;
            if (auto at = sight.FreeScreenPoint()) return Proposal::Play(Gesture::Pinch(*at, kFarSpread, kNearSpread));
        }
        return Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        moments_.Watch(p.scene, sight.map && Showing(sight.map->zoomTutorial.Get()), moments);
    }

private:
    bool zoomedIn_ = false;
    TutorialMoments moments_{"zoom hint"};
};
} // namespace

std::unique_ptr<Skill> FollowZoomHint() { return std::make_unique<FollowZoomHintSkill>(); }

} // namespace app::skills

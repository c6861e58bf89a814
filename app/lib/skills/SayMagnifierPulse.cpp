#include "app/lib/skills/Skills.h"
#include "app/lib/skills/TutorialMoments.h"
#include "core/Managers/MagnifierTutorial.h"
#include "platform/engine/Animator.h"

namespace app::skills {

namespace {
// The magnifier button's pulse: shown once its animator plays, done when it is reset.
class SayMagnifierPulseSkill : public Skill {
public:
    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        if (p.scene != scene_) {
            scene_ = p.scene;
            pulse_.Reset(sight.index.First<game::MagnifierTutorial>(true));
        }
        // A hidden button keeps its pulse; only the reset ends it.
        bool showing = pulse_ && pulse_->enabled() && pulse_->anim && pulse_->anim->enabled();
        moments_.Watch(p.scene, showing, moments);
    }

private:
    int scene_ = -1;
    engine::Ref<game::MagnifierTutorial> pulse_;
    TutorialMoments moments_{"magnifier pulse"};
};
} // namespace

std::unique_ptr<Skill> SayMagnifierPulse() { return std::make_unique<SayMagnifierPulseSkill>(); }

} // namespace app::skills

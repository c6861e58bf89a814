#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
class SayFindsSkill : public Skill {
public:
    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        if (lastFound_ < 0) { // the first frame of the run
            lastFound_ = p.found;
            lastAreas_ = p.areasOpen;
            if (p.found > 0)
                moments.Say("resuming with " + std::to_string(p.found) + " of " + std::to_string(p.total) +
                            " items found");
        }
        if (!sight.map) return;
        if (p.found > lastFound_) {
            if (p.found / 10 > lastFound_ / 10 || p.found == p.total)
                moments.Say("found " + std::to_string(p.found) + " of " + std::to_string(p.total) + " items");
            lastFound_ = p.found;
        }
        if (p.areasOpen > lastAreas_) {
            moments.Say("area " + std::to_string(p.areasOpen) + " unlocked");
            lastAreas_ = p.areasOpen;
        }
    }

private:
    int lastFound_ = -1;
    int lastAreas_ = -1;
};
} // namespace

std::unique_ptr<Skill> SayFinds() { return std::make_unique<SayFindsSkill>(); }

} // namespace app::skills

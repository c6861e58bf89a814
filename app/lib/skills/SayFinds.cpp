#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
// Counts from the map's own start: entering a map with finds says what it resumes from; then
// every tenth find, the last one and each area unlocked.
class SayFindsSkill : public Skill {
public:
    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        if (!sight.map) {
            scene_ = -1;
            return;
        }
        if (sight.scene != scene_) { // a map entered
            scene_ = sight.scene;
            lastFound_ = p.found;
            lastAreas_ = p.areasOpen;
            if (p.found > 0)
                moments.Say("resuming with " + std::to_string(p.found) + " of " + std::to_string(p.total) +
                            " items found");
        }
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
    int scene_ = -1;
    int lastFound_ = 0;
    int lastAreas_ = 0;
};
} // namespace

std::unique_ptr<Skill> SayFinds() { return std::make_unique<SayFindsSkill>(); }

} // namespace app::skills

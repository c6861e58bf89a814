/*
 * Ends a run that has stalled on a map: Notice records when the found count last rose, and Propose
 * measures the wait from there.
 */
#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
constexpr double kGiveUpSeconds = 120.0; // game seconds without a find

class GiveUpWithoutFindsSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (!sight.map) return Proposal::Pass();
        // Zero means not started: the count begins on the first turn that reaches this skill on
        // the map.
        if (lastFindAt_ == 0) lastFindAt_ = sight.now;
        // After a find at 30, the player stops once the time passes 150.
        if (sight.now - lastFindAt_ > kGiveUpSeconds) return Proposal::Stop("stopped: no item found for two minutes of play");
        return Proposal::Pass();
    }
    void Notice(const Sight& sight, const Progress& p, Moments&) override {
        if (p.scene != scene_) { // each map counts from its own finds and its own start
            scene_ = p.scene;
            found_ = p.found;
            lastFindAt_ = 0;
        }
        if (!sight.map || p.found <= found_) return;
        found_ = p.found;
        lastFindAt_ = sight.now;
    }

private:
    int scene_ = -1;
    int found_ = 0;
    double lastFindAt_ = 0;
};
} // namespace

std::unique_ptr<Skill> GiveUpWithoutFinds() { return std::make_unique<GiveUpWithoutFindsSkill>(); }

} // namespace app::skills

#include "app/lib/skills/Skills.h"
#include "platform/engine/Prefs.h"

namespace app::skills {

namespace {
constexpr double kSpotSeconds = 1.25; // a new player's look at the map before each next tap

// Until the map's hints have all been shown, the player is new to the game and takes a moment
// to spot the next item after each find.
class SpotSlowlyWhileNewSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (!sight.map || Learnt()) return Proposal::Pass();
        return sight.now - lastFind_ < kSpotSeconds ? Proposal::Wait() : Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress& p, Moments&) override {
        if (p.found == found_) return;
        found_ = p.found;
        lastFind_ = sight.now;
    }

private:
    static bool Learnt() {
        using engine::Prefs;
        return Prefs::GetInt("DragTutorial", 0) == 1 && Prefs::GetInt("ZoomTutorial", 0) == 1;
    }
    int found_ = -1;
    double lastFind_ = -1e9;
};
} // namespace

std::unique_ptr<Skill> SpotSlowlyWhileNew() { return std::make_unique<SpotSlowlyWhileNewSkill>(); }

} // namespace app::skills

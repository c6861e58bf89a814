#include "app/lib/skills/OfferVideo.h"
#include "app/lib/skills/Skills.h"
#include "platform/engine/UiButton.h"
#include "rewards/DailyReward/DailyRewards.h"

namespace app::skills {

namespace {
constexpr int kTries = 3; // claims per visit of the start scene whose video did not come

// At the start scene, claims the timed reward while its claim button is ready, and watches
// the offer's video.
class ClaimTimedRewardSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (offer_.busy()) return offer_.Propose(sight);
        if (sight.map || sight.scene != 0) {
            tries_ = 0;
            return Proposal::Pass();
        }
        if (tries_ >= kTries) return Proposal::Pass();
        auto* panel = sight.index.First<game::DailyRewardSystem::DailyRewards>();
        auto* claim = panel ? panel->claimButton.Get() : nullptr;
        auto at = claim ? sight.Reachable(*claim) : std::nullopt;
        if (!at) return Proposal::Pass();
        ++tries_;
        offer_.Opened("timed reward", sight.scene, sight.now);
        return Proposal::Play(Gesture::Tap(*at));
    }
    void Notice(const Sight& sight, const Progress&, Moments& moments) override {
        bool was = offer_.busy();
        offer_.Notice(sight, moments);
        if (was && !offer_.busy()) tries_ = 0; // a video came: the next ready reward may be claimed
    }

private:
    OfferVideo offer_;
    int tries_ = 0;
};
} // namespace

std::unique_ptr<Skill> ClaimTimedReward() { return std::make_unique<ClaimTimedRewardSkill>(); }

} // namespace app::skills

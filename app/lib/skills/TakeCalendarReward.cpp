#include "app/lib/skills/Skills.h"
#include "platform/engine/UiButton.h"
#include "rewards/DailyrewardManager.h"

namespace app::skills {

namespace {
constexpr double kGrantPatience = 1.0; // the calendar grants on the tap

// At the start scene, takes the day's calendar reward while its button offers one. One try
// per visit: a tap that granted nothing is said and not repeated.
class TakeCalendarRewardSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (sight.map || sight.scene != 0) {
            tried_ = false;
            return Proposal::Pass();
        }
        if (tried_) return Proposal::Pass();
        auto* calendar = sight.index.First<game::DailyrewardManager>();
        auto* button = calendar ? calendar->button.Get() : nullptr;
        auto at = button ? sight.Reachable(*button) : std::nullopt;
        if (!at) return Proposal::Pass();
        tried_ = true;
        pending_.Expect("calendar", Purse::Stored(), sight.now);
        return Proposal::Play(Gesture::Tap(*at));
    }
    void Notice(const Sight& sight, const Progress&, Moments& moments) override {
        pending_.Check(Purse::Stored(), sight.now, kGrantPatience, moments);
    }

private:
    PendingGrant pending_;
    bool tried_ = false;
};
} // namespace

std::unique_ptr<Skill> TakeCalendarReward() { return std::make_unique<TakeCalendarRewardSkill>(); }

} // namespace app::skills

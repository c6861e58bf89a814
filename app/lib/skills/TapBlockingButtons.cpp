#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"

namespace app::skills {

namespace {
constexpr double kBlockedPatience = 2.0; // seconds before tapping what blocks the map

// While a panel or tutorial blocks taps on items, wait a little, then tap the front-most button.
class TapBlockingButtonsSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (!sight.map) return Proposal::Pass();
        if (!sight.map->canClickItems) {
            blockedSince_ = -1;
            return Proposal::Pass();
        }
        if (blockedSince_ < 0) blockedSince_ = sight.now;
        if (sight.now - blockedSince_ > kBlockedPatience)
            if (auto button = sight.FrontButton()) return Proposal::Play(Gesture::Tap(*button));
        return Proposal::Wait();
    }

private:
    double blockedSince_ = -1;
};
} // namespace

std::unique_ptr<Skill> TapBlockingButtons() { return std::make_unique<TapBlockingButtonsSkill>(); }

} // namespace app::skills

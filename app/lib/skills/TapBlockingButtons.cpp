#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"
#include "platform/engine/UiButton.h"
#include "rewards/RVPopupController.h"

namespace app::skills {

namespace {
constexpr double kBlockedPatience = 2.0; // seconds before tapping what blocks the map

// The close button of a video offer's pop-up that stands open (one a press on a free-video
// house opened unasked, or one an offer gave up on).
std::optional<engine::Vec2> OpenPopUpClose(const Sight& sight) {
    for (auto* popup : sight.engine.FindObjectsOfType<game::RVPopupController>())
        if (auto* close = popup->closeButton.Get())
            if (auto at = sight.Reachable(*close)) return at;
    return std::nullopt;
}

// While a panel or tutorial blocks taps on items, wait a little, then tap the front-most
// button; a video offer's pop-up left open is closed the same way.
class TapBlockingButtonsSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (!sight.map) return Proposal::Pass();
        auto popUpClose = OpenPopUpClose(sight);
        if (!sight.map->canClickItems && !popUpClose) {
            blockedSince_ = -1;
            return Proposal::Pass();
        }
        if (blockedSince_ < 0) blockedSince_ = sight.now;
        if (sight.now - blockedSince_ > kBlockedPatience) {
            if (popUpClose) return Proposal::Play(Gesture::Tap(*popUpClose));
            if (auto button = sight.FrontButton()) return Proposal::Play(Gesture::Tap(*button));
        }
        return Proposal::Wait();
    }

private:
    double blockedSince_ = -1;
};
} // namespace

std::unique_ptr<Skill> TapBlockingButtons() { return std::make_unique<TapBlockingButtonsSkill>(); }

} // namespace app::skills

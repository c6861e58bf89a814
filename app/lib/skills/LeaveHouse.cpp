#include "app/lib/skills/House.h"
#include "app/lib/skills/Skills.h"
#include "core/Managers/HouseUI.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/UiButton.h"

namespace app::skills {

namespace {
constexpr double kAutoCloseWait = 3.0; // seconds; the house closes itself 1.5 s after its last find

// Inside a house with nothing left to find: waits for the house to close itself the first
// time, else presses its back button.
class LeaveHouseSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (!InsideHouse(sight) || !UnfoundHouseItems(sight).empty()) {
            since_ = -1;
            return Proposal::Pass();
        }
        if (since_ < 0) since_ = sight.now;
        int house = HouseInside(sight);
        bool closesItself = engine::Prefs::GetInt(HouseClosedOnceKey(house), 0) == 0;
        if (closesItself && sight.now - since_ < kAutoCloseWait) return Proposal::Wait();
        if (auto* back = HouseBackButton(house))
            if (auto at = sight.Reachable(*back)) return Proposal::Play(Gesture::Tap(*at));
        return Proposal::Pass();
    }

private:
    double since_ = -1;
};
} // namespace

std::unique_ptr<Skill> LeaveHouse() { return std::make_unique<LeaveHouseSkill>(); }

} // namespace app::skills

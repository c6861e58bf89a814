#include <optional>

#include "app/lib/skills/House.h"
#include "app/lib/skills/Skills.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefs.h"

namespace app::skills {

namespace {
bool Showing(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }

// Taps a house when it is in view and the map takes house taps: once the drag hint is learnt
// while the house has items left, or whenever the house hint points at it. A house that did
// not open is left until another area opens (the houses of most maps answer only later). With
// nothing left to find on the map, drags a house with items left into view.
// Says when the player goes in and out of each house and when it is complete (not what the
// save already held).
class EnterHouseSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        if (!gm || gm->canHouseClick) return Proposal::Pass();
        int areas = gm->AreaCount();
        if (tapped_) {
            if (!InsideHouse(sight)) refusedAt_[tapped_] = areas;
            tapped_ = 0;
        }
        if (InsideHouse(sight)) return Proposal::Pass();
        bool dragLearnt = engine::Prefs::GetInt("DragTutorial", 0) == 1;
        std::optional<engine::Vec3> wanted; // a house with items left, once the map has none
        for (auto* house : sight.index.All<game::HouseClick>()) {
            int n = HouseNumberOf(*house);
            if (!n || !HouseInterior(sight, n) || refusedAt_[n] == areas) continue;
            bool hinted = n == 1 && Showing(gm->houseTutorial);
            bool itemsLeft = !HouseComplete(n) && !HouseItems(*gm, n).empty();
            if (!hinted && !(itemsLeft && dragLearnt)) continue;
            auto* area = house->GetComponent<engine::TapArea>();
            if (!area) continue;
            if (auto at = sight.Reachable(house->object(), area->worldBounds().center())) {
                tapped_ = n;
                return Proposal::Play(Gesture::Tap(*at));
            }
            if (itemsLeft && !wanted && sight.UnfoundNearestFirst().empty()) wanted = area->worldBounds().center();
        }
        if (wanted)
            if (auto drag = DragToward(sight, *wanted)) return Proposal::Play(*drag);
        return Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        if (p.scene != scene_) {
            scene_ = p.scene;
            inside_ = 0;
            tapped_ = 0;
            for (int n = 1; n <= kHouses; ++n) {
                complete_[n] = HouseComplete(n);
                refusedAt_[n] = -1;
            }
        }
        int inside = HouseInside(sight);
        if (inside != inside_) {
            if (inside_) moments.Say("house " + std::to_string(inside_) + " left");
            if (inside) moments.Say("house " + std::to_string(inside) + " entered");
        }
        inside_ = inside;
        for (int n = 1; n <= kHouses; ++n) {
            bool complete = sight.map && HouseComplete(n);
            if (complete && !complete_[n]) moments.Say("house " + std::to_string(n) + " complete");
            complete_[n] = complete;
        }
    }

private:
    int scene_ = -1;
    int inside_ = 0;             // the house the player is in, 0 outside
    int tapped_ = 0;             // the house tapped on the last turn
    bool complete_[kHouses + 1] = {};
    int refusedAt_[kHouses + 1] = {-1, -1, -1}; // the area count at which a house did not open
};
} // namespace

std::unique_ptr<Skill> EnterHouse() { return std::make_unique<EnterHouseSkill>(); }

} // namespace app::skills

#include "app/lib/skills/House.h"
#include "app/lib/skills/Skills.h"
#include "core/Managers/HouseUI.h"
#include "core/UI/HouseClick.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Prefs.h"

namespace app::skills {

namespace {
bool Showing(const engine::Ref<engine::Object>& o) { return o && o->activeInHierarchy(); }

// Taps house 1 when it is in view and the map takes house taps: once the drag hint is learnt
// while the house has items left, or whenever the house hint points at it. Says when the
// player goes in and out and when the house is complete (not what the save already held).
class EnterHouseSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        if (!gm || gm->canHouseClick || InsideHouse(sight) || !HouseInterior(sight)) return Proposal::Pass();
        auto* houses = game::HouseUI::Instance.Get();
        bool hinted = Showing(gm->houseTutorial);
        bool itemsLeft = houses && houses->House1Completed() == 0 && !gm->houseItems.empty();
        bool dragLearnt = engine::Prefs::GetInt("DragTutorial", 0) == 1;
        if (!hinted && !(itemsLeft && dragLearnt)) return Proposal::Pass();
        auto* house = sight.engine.FindObjectOfType<game::HouseClick>();
        auto* area = house ? house->GetComponent<engine::TapArea>() : nullptr;
        if (!area) return Proposal::Pass();
        if (auto at = sight.Reachable(house->object(), area->worldBounds().center())) return Proposal::Play(Gesture::Tap(*at));
        return Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        if (p.scene != scene_) {
            scene_ = p.scene;
            inside_ = false;
            auto* houses = game::HouseUI::Instance.Get();
            complete_ = houses && houses->House1Completed() == 1;
        }
        bool inside = InsideHouse(sight);
        if (inside != inside_) moments.Say(inside ? "house 1 entered" : "house 1 left");
        inside_ = inside;
        auto* houses = game::HouseUI::Instance.Get();
        bool complete = houses && sight.map && houses->House1Completed() == 1;
        if (complete && !complete_) moments.Say("house 1 complete");
        complete_ = complete;
    }

private:
    int scene_ = -1;
    bool inside_ = false, complete_ = false;
};
} // namespace

std::unique_ptr<Skill> EnterHouse() { return std::make_unique<EnterHouseSkill>(); }

} // namespace app::skills

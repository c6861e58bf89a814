#include <string>

#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"
#include "core/UI/OpenClouds.h"
#include "platform/engine/UiButton.h"

namespace app::skills {

namespace {
// The clouds over the area the count `areaCount` opened: as the map's group reveal lists them,
// and as the map controller's cloud reveal (first extra area) and beach reveal (second) do.
std::vector<engine::Object*> CloudsOf(const Sight& sight, int areaCount) {
    std::vector<engine::Object*> out;
    if (auto* clouds = sight.index.First<game::OpenClouds>(true)) {
        const std::vector<engine::Ref<engine::Object>>* groups[] = {&clouds->area1Clouds, &clouds->area2Clouds,
                                                                    &clouds->area3Clouds};
        if (areaCount >= 1 && areaCount <= 3)
            for (auto& c : *groups[areaCount - 1]) out.push_back(c.Get());
    }
    if (areaCount == 1) out.push_back(sight.map->_clouds.Get());
    if (areaCount == 2) out.insert(out.end(), {sight.map->_cloudsBeach.Get(), sight.map->_cloudsBeach1.Get()});
    return out;
}

bool Covered(const std::vector<engine::Object*>& clouds) {
    for (auto* c : clouds)
        if (c && c->activeInHierarchy()) return true;
    return false;
}

// A new-area panel: press its button once a press reaches it, then hold still until the area's
// clouds are gone.
class OpenNewAreaSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        if (!gm) return Proposal::Pass();
        for (auto* panel : {gm->_newAreaPanel.Get(), gm->_newAreaPanelBeach.Get(), gm->_newAreaPanelBeach2.Get()}) {
            if (!panel || !panel->activeInHierarchy()) continue;
            for (auto* button : panel->GetComponentsInChildren<engine::Button>(false))
                if (auto at = sight.Reachable(*button)) {
                    revealing_ = gm->AreaCount();
                    return Proposal::Play(Gesture::Tap(*at));
                }
            // Something in front of the panel (an offer's pop-up): the skills that answer it go first.
            return Proposal::Pass();
        }
        if (revealing_ > 0 && Covered(CloudsOf(sight, revealing_))) return Proposal::Wait();
        return Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress&, Moments& moments) override {
        if (revealing_ > 0 && sight.map && !Covered(CloudsOf(sight, revealing_))) {
            moments.Say("area " + std::to_string(revealing_ + 1) + " revealed");
            revealing_ = 0;
        }
    }

private:
    int revealing_ = 0; // the area count whose reveal the player waits out
};
} // namespace

std::unique_ptr<Skill> OpenNewArea() { return std::make_unique<OpenNewAreaSkill>(); }

} // namespace app::skills

#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"

namespace app::skills {

namespace {
class StopAtUnbuiltPanelsSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        if (!gm) return Proposal::Pass();
        for (auto* panel : {gm->nextMapPanel.Get(), gm->nextMapExtremePanel.Get()})
            if (panel && panel->activeInHierarchy())
                return Proposal::Stop("stopped at the level-end panel: the map chain is not built yet");
        return Proposal::Pass();
    }
};
} // namespace

std::unique_ptr<Skill> StopAtUnbuiltPanels() { return std::make_unique<StopAtUnbuiltPanelsSkill>(); }

} // namespace app::skills

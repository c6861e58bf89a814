/*
 * Ends play when one of the map's three new-area panels is active in the hierarchy; with no map,
 * or with none of them showing, it passes.
 */
#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"

namespace app::skills {

namespace {
class StopAtUnbuiltPanelsSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        if (!gm) return Proposal::Pass();
        // A null panel is skipped, and the first active one decides the proposal.
        for (auto* panel : {gm->_newAreaPanel.Get(), gm->_newAreaPanelBeach.Get(), gm->_newAreaPanelBeach2.Get()})
            if (panel && panel->activeInHierarchy())
                return Proposal::Stop("stopped at the new-area panel: the reveal of the next area is not built yet");
        return Proposal::Pass();
    }
};
} // namespace

std::unique_ptr<Skill> StopAtUnbuiltPanels() { return std::make_unique<StopAtUnbuiltPanelsSkill>(); }

} // namespace app::skills

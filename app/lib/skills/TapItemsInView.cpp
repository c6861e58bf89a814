#include "app/lib/skills/Skills.h"
#include "core/UI/TapAndCollectItems.h"

namespace app::skills {

namespace {
class TapItemsInViewSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (!sight.map) return Proposal::Pass();
        // Items behind the list or a panel are passed over.
        for (auto* item : sight.UnfoundNearestFirst())
            if (auto screen = sight.Reachable(item->object(), Sight::TapPoint(*item)))
                return Proposal::Play(Gesture::Tap(*screen));
        return Proposal::Pass();
    }
};
} // namespace

std::unique_ptr<Skill> TapItemsInView() { return std::make_unique<TapItemsInViewSkill>(); }

} // namespace app::skills

#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
// Outside a map nothing lower may act: the start scene hands over by itself while the menu is
// locked, and a card tapped in the open menu enters its map a moment later.
class WaitAtStartSceneSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override { return sight.map ? Proposal::Pass() : Proposal::Wait(); }
};
} // namespace

std::unique_ptr<Skill> WaitAtStartScene() { return std::make_unique<WaitAtStartSceneSkill>(); }

} // namespace app::skills

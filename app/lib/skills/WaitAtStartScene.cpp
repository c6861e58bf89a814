#include "app/lib/skills/Skills.h"
#include "platform/engine/Prefs.h"

namespace app::skills {

namespace {
constexpr double kMenuPatience = 3.0; // seconds in the open main menu before giving up

// Outside a map nothing lower may act: the start scene hands over by itself while the menu is
// locked, and the open menu has nothing to play yet.
class WaitAtStartSceneSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (sight.map) {
            enteredAt_ = -1;
            return Proposal::Pass();
        }
        if (sight.scene != 0) return Proposal::Wait();
        if (enteredAt_ < 0) enteredAt_ = sight.now;
        if (engine::Prefs::GetInt("MainMenuOpen", 0) == 1 && sight.now - enteredAt_ > kMenuPatience)
            return Proposal::Stop("stopped at the main menu: its map cards are not built yet");
        return Proposal::Wait();
    }

private:
    double enteredAt_ = -1;
};
} // namespace

std::unique_ptr<Skill> WaitAtStartScene() { return std::make_unique<WaitAtStartSceneSkill>(); }

} // namespace app::skills

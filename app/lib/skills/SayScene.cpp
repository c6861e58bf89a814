#include "app/lib/Options.h"
#include "app/lib/skills/MapTitles.h"
#include "app/lib/skills/Skills.h"
#include "core/MapChain.h"

namespace app::skills {

namespace {
// "entered the start scene (scene 0)", on a map "map started: ALPHABET", in a mode's scene
// "mode started: pairs".
class SaySceneSkill : public Skill {
public:
    void Notice(const Sight&, const Progress& p, Moments& moments) override {
        if (p.scene == lastScene_) return;
        lastScene_ = p.scene;
        if (p.scene >= 1 && p.scene <= game::chain::LastScene())
            moments.Say("map started: " + CurrentMapTitle(p.scene));
        else if (p.scene == 0)
            moments.Say("entered the start scene (scene 0)");
        else if (const char* mode = ModeOfScene(p.scene))
            moments.Say(std::string("mode started: ") + mode);
        else
            moments.Say("entered an unknown scene (scene " + std::to_string(p.scene) + ")");
    }

private:
    // No real scene, so starting in scene 0 is reported too.
    int lastScene_ = -1;
};
} // namespace

std::unique_ptr<Skill> SayScene() { return std::make_unique<SaySceneSkill>(); }

} // namespace app::skills

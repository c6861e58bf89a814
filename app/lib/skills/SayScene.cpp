#include "app/lib/skills/Skills.h"

namespace app::skills {

namespace {
const char* SceneName(int scene) {
    static const char* names[] = {"the start scene", "WORLDS",       "VILLAGE",     "CITY",
                                  "APOCALYPSE",      "the hard CITY", "the hard VILLAGE",
                                  "the hard WORLDS", "the hard APOCALYPSE"};
    return scene >= 0 && scene < 9 ? names[scene] : "an unknown scene";
}

class SaySceneSkill : public Skill {
public:
    void Notice(const Sight&, const Progress& p, Moments& moments) override {
        if (p.scene == lastScene_) return;
        lastScene_ = p.scene;
        moments.Say(std::string("entered ") + SceneName(p.scene) + " (scene " + std::to_string(p.scene) + ")");
    }

private:
    int lastScene_ = -1;
};
} // namespace

std::unique_ptr<Skill> SayScene() { return std::make_unique<SaySceneSkill>(); }

} // namespace app::skills

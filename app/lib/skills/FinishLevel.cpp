#include <string>

#include "app/lib/skills/MapTitles.h"
#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"
#include "core/MapChain.h"
#include "platform/engine/DeviceClock.h"
#include "platform/engine/UiButton.h"

namespace app::skills {

namespace {
using game::SceneController;

std::string PlayTime(double seconds) {
    auto s = static_cast<long long>(seconds);
    return engine::FormatMinutesSeconds(s / 60, s % 60);
}

// At the level-end panel: presses its button when the next map's scene is there and says the
// map finished; otherwise stops, naming the map it would enter. The chain's last map shows no
// panel: its last find finishes it, and the player stops there.
class FinishLevelSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (chainDone_) return Proposal::Stop("the chain is finished");
        auto* gm = sight.map;
        engine::Object* panel = nullptr;
        if (gm)
            for (auto* p : {gm->nextMapPanel.Get(), gm->nextMapExtremePanel.Get()})
                if (p && p->activeInHierarchy()) panel = p;
        if (!panel) return Proposal::Pass();
        if (pressed_) return Proposal::Wait(); // the clouds close, then the next map loads

        const auto* map = game::chain::Played(sight.scene, SceneController::extremeModeActive);
        if (!map) return Proposal::Stop("level end: scene " + std::to_string(sight.scene) + " leads to no map");
        const auto* next = game::chain::Next(*map);
        if (!next) return Proposal::Stop("level end: the last map of the chain is clear");
        int scene = next->scene;
        std::string name = std::string(next->title) + " (scene " + std::to_string(scene) + ")";
        if (!sight.engine.HasScene(scene)) return Proposal::Stop("level end: next map " + name + " is not built yet");

        auto* button = panel->GetComponentInChildren<engine::Button>();
        auto at = button ? sight.Reachable(*button) : std::nullopt;
        if (!at) return Proposal::Wait(); // the confetti, an interior closing
        pressed_ = true;
        return Proposal::Play(Gesture::Tap(*at));
    }
    void Notice(const Sight& sight, const Progress& now, Moments& moments) override {
        if (sight.scene != scene_) {
            scene_ = sight.scene;
            enteredAt_ = sight.now;
            pressed_ = false;
            said_ = false;
        }
        bool lastDone = sight.map && PlayingLastMap(sight.scene) && now.total > 0 && now.found >= now.total;
        if (said_ || !(pressed_ || lastDone)) return;
        said_ = true;
        chainDone_ = lastDone;
        moments.MapFinished();
        moments.Say("map finished: " + CurrentMapTitle(sight.scene) + " (" + std::to_string(now.found) + " items, " +
                    PlayTime(sight.now - enteredAt_) + ")");
    }

private:
    int scene_ = -1;
    double enteredAt_ = 0;
    bool pressed_ = false, said_ = false, chainDone_ = false;
};
} // namespace

std::unique_ptr<Skill> FinishLevel() { return std::make_unique<FinishLevelSkill>(); }

} // namespace app::skills

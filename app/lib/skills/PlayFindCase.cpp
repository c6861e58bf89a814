/*
 * Plays the find-case screen through two methods that share finished_. Propose picks one gesture
 * per call: the pop-up's button first, then an item, then the back button. Notice compares the
 * screen with what it stored on the call before, and sets finished_ when the screen closes with
 * every item found. From then on Propose answers Stop.
 */
#include "app/lib/skills/Skills.h"
#include "platform/engine/Camera.h"
#include "platform/engine/UiButton.h"
#include "platform/engine/UiImage.h"
#include "scenery/FindCase/FindCaseManager.h"
#include "scenery/FindCase/FindCasePopUp.h"
#include "scenery/FindCase/FindCaseTapAndCollect.h"

namespace app::skills {

namespace {

using game::FindCaseManager;
using game::FindCaseTapAndCollect;

std::optional<engine::Vec2> ButtonIn(const Sight& sight, const engine::Object* o) {
    if (!o || !o->activeInHierarchy()) return std::nullopt;
    auto* button = o->GetComponentInChildren<engine::Button>();
    return button ? sight.Reachable(*button) : std::nullopt;
}

bool Tappable(const FindCaseTapAndCollect& item) { return item._boxCollider && item._boxCollider->enabled; }

// The find-case screen: open it from its pop-up, tap its items (nearest the camera first), and
// once every item is gone press the back button. "case item found: Hat (1/3)", "detective bar
// full", "find-case screen closed", then "mode finished".
class PlayFindCaseSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* screen = FindCaseManager::Instance.Get();
        if (!screen) return Proposal::Pass();
        if (finished_) return Proposal::Stop("the case is solved");
        if (auto* popUp = sight.index.First<game::FindCasePopUp>())
            if (auto at = ButtonIn(sight, &popUp->object())) return Proposal::Play(Gesture::Tap(*at));
        // An item whose collider is off but which the index still lists holds back the back
        // button, even when the count already reads 3 of 3.
        bool vanishing = false;
        for (auto* item : sight.index.All<FindCaseTapAndCollect>()) {
            if (!Tappable(*item)) {
                vanishing = true;
                continue;
            }
            if (auto at = sight.Reachable(item->object(), item->transform().position()))
                return Proposal::Play(Gesture::Tap(*at));
        }
        if (!vanishing && screen->found() == screen->items())
            if (auto at = ButtonIn(sight, screen->_backButton.Get())) return Proposal::Play(Gesture::Tap(*at));
        // While the manager exists this skill answers Wait, not Pass, when nothing can be tapped.
        return Proposal::Wait();
    }

    void Notice(const Sight&, const Progress&, Moments& moments) override {
        auto* screen = FindCaseManager::Instance.Get();
        if (!screen || finished_) return;
        bool open = screen->_backButton && screen->_backButton->activeInHierarchy();
        if (open && !open_) moments.Say("find-case screen opened");
        // Catches up when several finds fall between two calls: with said_ at 1 and found at 3 it
        // says (2/3), then (3/3).
        for (; said_ < screen->found(); ++said_)
            moments.Say("case item found (" + std::to_string(said_ + 1) + "/" + std::to_string(screen->items()) + ")");
        auto* bar = screen->_detectiveXpBar.Get();
        // Needs a find already said, so a bar that is full beforehand stays unsaid until then.
        if (bar && bar->fillAmount() >= 1 && !barFull_ && said_ > 0) {
            barFull_ = true;
            moments.Say("detective bar full");
        }
        // Here open_ still holds the previous call's state, so it must be updated last; set
        // earlier, neither opening nor closing would be noticed.
        if (open_ && !open) {
            moments.Say("find-case screen closed");
            if (screen->found() == screen->items()) {
                moments.Say("mode finished");
                finished_ = true;
            }
        }
        open_ = open;
    }

private:
    int said_ = 0;
    bool open_ = false;
    bool barFull_ = false;
    bool finished_ = false;
};

} // namespace

std::unique_ptr<Skill> PlayFindCase() { return std::make_unique<PlayFindCaseSkill>(); }

} // namespace app::skills

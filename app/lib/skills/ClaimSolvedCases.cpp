/*
 * Picks one tap per turn from what the menu shows at that moment, not from a remembered plan, so a
 * visit that was interrupted simply goes on. Propose gathers the claims that are ready and chooses
 * between opening, claiming, closing and waiting. Notice compares the claim flags with those of
 * the frame before to tell which case was just claimed. The two share only lastGrant_, which
 * Propose arms before the final claim and Notice checks after each frame while it is waiting.
 */
#include <vector>

#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"
#include "missions/CasesMenu.h"
#include "missions/StoryCanvasManager.h"
#include "missions/StoryManager.h"
#include "missions/StoryMenuButtonSmall.h"
#include "platform/engine/Animator.h"
#include "platform/engine/UiButton.h"

namespace app::skills {

namespace {
// A solved case waits in the cases menu: open the menu, claim it, close the menu when
// nothing is left to claim. Says each claim and the two compasses of the last.
class ClaimSolvedCasesSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* stories = sight.map ? sight.map->storyManager.Get() : nullptr;
        auto* button = sight.map ? sight.map->storyMenuButton.Get() : nullptr;
        auto* canvas = stories ? stories->storyCanvasManager.Get() : nullptr;
        if (!canvas || !button || !button->menuAnim) return Proposal::Pass();
        bool shown = button->menuAnim->object().activeInHierarchy();
        // Closing: hands off until it is gone, so no tap lands on it and opens it again.
        if (shown && !button->menuOpened) return Proposal::Wait();
        bool open = shown && button->menuOpened;
        std::vector<game::ClaimButton*> ready;
        // Button i belongs to story i, so the shorter list bounds the loop.
        for (size_t i = 0; i < canvas->claimButtons.size() && i < stories->storyPrefabs.size(); ++i) {
            auto* claim = canvas->claimButtons[i].Get();
            auto* root = stories->storyPrefabs[i].Get();
            if (claim && root && root->IsDone() == 1 && claim->isClaimed() == 0) ready.push_back(claim);
        }
        if (!open) {
            // The menu is opened only for a claim; otherwise lower skills keep their turn.
            if (ready.empty()) return Proposal::Pass();
            if (auto at = sight.Reachable(*button->myButton)) return Proposal::Play(Gesture::Tap(*at));
            return Proposal::Pass();
        }
        for (auto* claim : ready) {
            if (!claim->button) continue;
            if (auto at = sight.Reachable(*claim->button)) {
                auto* bar = game::ProgressCase::Instance.Get();
                // With 9 of 10 counted, 9 + 1 == 10 marks this tap as the last claim. The purse is
                // read here, before the tap can change it.
                if (bar && bar->ProgressCurrentCount() + 1 == bar->ProgressTotalCount())
                    lastGrant_.Expect("all cases claimed", Purse::Stored(), sight.now);
                return Proposal::Play(Gesture::Tap(*at));
            }
        }
        if (!ready.empty()) return Proposal::Wait(); // the list is still settling
        if (button->closeMenuButton)
            if (auto at = sight.Reachable(*button->closeMenuButton)) return Proposal::Play(Gesture::Tap(*at));
        // Wait rather than Pass, so no lower skill acts while the menu is open.
        return Proposal::Wait();
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        // Comes before the canvas check, so a pending grant is still followed when there is no
        // map.
        if (lastGrant_.waiting()) lastGrant_.Check(Purse::Stored(), sight.now, 5.0, moments);
        auto* stories = sight.map ? sight.map->storyManager.Get() : nullptr;
        auto* canvas = stories ? stories->storyCanvasManager.Get() : nullptr;
        if (!canvas) return;
        std::vector<int> now;
        for (auto& claim : canvas->claimButtons) now.push_back(claim ? claim->isClaimed() : 0);
        // A new scene only sets the baseline, so cases already claimed on arrival are not
        // announced.
        if (p.scene != scene_) {
            scene_ = p.scene;
            seen_ = now;
            return;
        }
        for (size_t i = 0; i < now.size() && i < seen_.size(); ++i)
            if (now[i] == 1 && seen_[i] != 1) moments.Say("case " + std::to_string(i + 1) + " claimed");
        seen_ = now;
    }

private:
    int scene_ = -1;
    std::vector<int> seen_;
    PendingGrant lastGrant_;
};
} // namespace

std::unique_ptr<Skill> ClaimSolvedCases() { return std::make_unique<ClaimSolvedCasesSkill>(); }

} // namespace app::skills

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "app/lib/skills/Skills.h"
#include "core/UI/TargetUI.h"
#include "missions/PairMode/PairManager.h"
#include "missions/PairMode/PairTapAndCollect.h"
#include "platform/engine/Camera.h"
#include "platform/engine/UiButton.h"
#include "platform/tween/Tweens.h"

namespace app::skills {

namespace {

using game::PairManager;
using game::PairTapAndCollect;

bool Collectable(const PairTapAndCollect& item) {
    auto* area = item.object().GetComponent<engine::TapArea>();
    return item.object().activeInHierarchy() && area && area->enabled;
}

engine::Vec3 Aim(const PairTapAndCollect& item) {
    auto* area = item.object().GetComponent<engine::TapArea>();
    return area ? area->worldBounds().center() : item.transform().position();
}

// The pair scene: press the button of a panel in front (a new area, the compass pop-up), tap
// two items of one kind, one after the other, and drag toward a kind's items out of reach.
// "pair found: Apple" for each pair collected, "mode finished" once every item is.
class PlayPairsSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* pm = PairManager::Instance.Get();
        if (!pm) return Proposal::Pass();
        if (finished_) return Proposal::Stop("every pair is found");
        // A reveal or the magnifier moves the camera: hold still.
        if (sight.camera && tween::IsTweening(sight.camera->transform())) return Proposal::Wait();
        for (const auto* panel : {&pm->_newAreaPanel, &pm->_newAreaPanelBeach, &pm->compassPopup}) {
            if (!*panel || !(*panel)->activeInHierarchy()) continue;
            auto* button = (*panel)->GetComponentInChildren<engine::Button>();
            if (auto at = button ? sight.Reachable(*button) : std::nullopt) return Proposal::Play(Gesture::Tap(*at));
            return Proposal::Wait();
        }
        // The kinds (list entries) in the order of the scene.
        struct Kind {
            const game::TargetUI* entry;
            int size = 0;
            const PairTapAndCollect* waiting = nullptr;
            std::vector<PairTapAndCollect*> left;
            std::vector<engine::Vec2> inReach;
        };
        std::vector<Kind> kinds;
        for (auto* item : sight.index.All<PairTapAndCollect>(true)) {
            auto it = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.entry == item->targetUI.Get(); });
            Kind& kind = it != kinds.end() ? *it : kinds.emplace_back(Kind{.entry = item->targetUI.Get(), .left = {}, .inReach = {}});
            ++kind.size;
            if (!Collectable(*item)) continue;
            if (item->waiting()) {
                kind.waiting = item;
                continue;
            }
            kind.left.push_back(item);
            if (auto at = sight.Reachable(item->object(), Aim(*item))) kind.inReach.push_back(*at);
        }
        // The waiting item's partner, dragged into reach if need be.
        for (const Kind& kind : kinds) {
            if (!kind.waiting || kind.left.empty()) continue;
            if (!kind.inReach.empty()) return Proposal::Play(Gesture::Tap(kind.inReach.front()));
            if (auto drag = DragToward(sight, Aim(*kind.left.front()))) return Proposal::Play(*drag);
        }
        // A kind with two in reach, or one's last item (its partner found on an earlier visit).
        for (const Kind& kind : kinds)
            if (kind.inReach.size() >= 2 || (kind.inReach.size() == 1 && kind.left.size() == 1 && kind.size > 1))
                return Proposal::Play(Gesture::Tap(kind.inReach.front()));
        for (const Kind& kind : kinds)
            for (auto* item : kind.left)
                if (!sight.Reachable(item->object(), Aim(*item)))
                    if (auto drag = DragToward(sight, Aim(*item))) return Proposal::Play(*drag);
        // Collected items still on their way to the list, or clouds still going.
        return Proposal::Wait();
    }

    void Notice(const Sight& sight, const Progress&, Moments& moments) override {
        auto* pm = PairManager::Instance.Get();
        if (!pm || finished_) return;
        auto all = sight.index.All<PairTapAndCollect>(true);
        bool first = !started_;
        started_ = true;
        int done = 0;
        for (auto* item : all) {
            bool foundBefore = item->IsFounded() == 1 || item->IsFoundedSelf() == 1;
            done += item->IsFoundedSelf() == 1;
            // What the save held is not said; later, an item is collected once its tap area is off.
            bool collected = first ? foundBefore : !Collectable(*item);
            if (!collected || !seen_.insert(item).second || first) continue;
            if (++pending_[item->targetUI.Get()] < 2) continue;
            pending_[item->targetUI.Get()] = 0;
            moments.Say("pair found: " + item->objectName);
        }
        if (first && !seen_.empty())
            moments.Say("resuming with " + std::to_string(seen_.size()) + " of " + std::to_string(all.size()) +
                        " items found");
        if (all.empty() || done < static_cast<int>(all.size())) return;
        // The last kind's diamond is still on its way to the counter for a moment.
        if (!doneAt_) doneAt_ = sight.now;
        if (sight.now - *doneAt_ < kDiamondFlight) return;
        moments.Say("mode finished");
        finished_ = true;
    }

private:
    std::set<const PairTapAndCollect*> seen_; // collected, or found before this visit
    std::map<const game::TargetUI*, int> pending_;
    bool started_ = false;
    bool finished_ = false;
    std::optional<double> doneAt_;
    static constexpr double kDiamondFlight = 2.5; // its flight, then the counter shows it 1.5 s later
};

} // namespace

std::unique_ptr<Skill> PlayPairs() { return std::make_unique<PlayPairsSkill>(); }

} // namespace app::skills

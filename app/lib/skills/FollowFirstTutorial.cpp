#include "app/lib/skills/Skills.h"
#include "app/lib/skills/TutorialMoments.h"
#include "core/Managers/GameManager.h"
#include "core/UI/TapAndCollectItems.h"
#include "platform/engine/Prefs.h"

namespace app::skills {

namespace {
constexpr double kReading = 1.0; // seconds spent on a page before the press that turns it

// The first map's tutorial: wait for its hint, tap the item the hand points at, then press
// once for each page.
class FollowFirstTutorialSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* gm = sight.map;
        if (!gm || sight.scene != 1 || !gm->_firstTutorial || engine::Prefs::GetInt("FirstTutComplete", 0) == 1) return Proposal::Pass();
        bool page = Showing(gm->_firstTutorial.Get()) || Showing(gm->_secondTutorial.Get());
        if (!page) {
            pageSince_ = -1;
            // Until the hint appears a new player does not know what to look for.
            return gm->tutorialNumber == 0 ? Proposal::Wait() : Proposal::Pass();
        }
        if (pageSince_ < 0) pageSince_ = sight.now;
        if (gm->tutorialNumber == 0) {
            auto* item = PointedAt(sight);
            if (!item) return Proposal::Pass();
            if (auto at = sight.Reachable(item->object(), Sight::TapPoint(*item))) return Proposal::Play(Gesture::Tap(*at));
            if (auto drag = DragToward(sight, Sight::TapPoint(*item))) return Proposal::Play(*drag);
            return Proposal::Pass();
        }
        if (sight.now - pageSince_ < kReading) return Proposal::Wait();
        pageSince_ = -1;
        if (auto free = sight.FreeScreenPoint()) return Proposal::Play(Gesture::Tap(*free));
        return Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        auto* gm = sight.map;
        bool showing = gm && (Showing(gm->_firstTutorial.Get()) || Showing(gm->_secondTutorial.Get()));
        moments_.Watch(p.scene, showing, moments);
    }

private:
    // The item with the tutorial hand.
    static game::TapAndCollectItems* PointedAt(const Sight& sight) {
        for (auto* item : sight.UnfoundNearestFirst())
            for (const auto& child : item->object().children())
                if (child->name() == "TutorialHand" && child->activeInHierarchy()) return item;
        return nullptr;
    }

    double pageSince_ = -1;
    TutorialMoments moments_{"first"};
};
} // namespace

std::unique_ptr<Skill> FollowFirstTutorial() { return std::make_unique<FollowFirstTutorialSkill>(); }

} // namespace app::skills

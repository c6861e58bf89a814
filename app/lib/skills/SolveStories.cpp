#include <vector>

#include "app/lib/skills/Skills.h"
#include "core/Managers/GameManager.h"
#include "missions/SpecialMissions/OlderCharacters.h"
#include "missions/SpecialMissions/SpecialMissionsClick.h"
#include "missions/StoryManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Prefs.h"

namespace app::skills {

namespace {
// The character to tap under a story's root: a story character, or one of the older scripts
// (the thief on the tree, the princess, the prisoners).
engine::Object* CharacterIn(engine::Object& root) {
    if (auto* c = root.GetComponentInChildren<game::StoryCharacter>()) return &c->object();
    if (auto* c = root.GetComponentInChildren<game::ClickThief>()) return &c->object();
    if (auto* c = root.GetComponentInChildren<game::Princess>()) return &c->object();
    if (auto* c = root.GetComponentInChildren<game::ClickPrisoners>()) return &c->object();
    return nullptr;
}

// An open story's character stands on the map: tap it when a tap reaches it, else drag toward
// it once dragging is learnt. Says each case as it opens and as it is solved.
class SolveStoriesSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* stories = sight.map ? sight.map->storyManager.Get() : nullptr;
        if (!stories || game::SpecialMissionsClick::specialMissionCanClick) return Proposal::Pass();
        for (auto& root : stories->storyPrefabs) {
            if (!root || !root->object().activeInHierarchy()) continue;
            auto* character = CharacterIn(root->object());
            if (!character || !character->activeInHierarchy()) continue;
            engine::Vec3 at = character->transform().position();
            if (auto screen = sight.Reachable(*character, at)) return Proposal::Play(Gesture::Tap(*screen));
            if (engine::Prefs::GetInt("DragTutorial", 0) == 0) continue;
            if (auto drag = DragToward(sight, at)) return Proposal::Play(*drag);
        }
        return Proposal::Pass();
    }

    void Notice(const Sight& sight, const Progress& p, Moments& moments) override {
        auto* stories = sight.map ? sight.map->storyManager.Get() : nullptr;
        if (!stories) return;
        std::vector<int> now;
        for (auto& root : stories->storyPrefabs) now.push_back(root ? root->IsOpened() + root->IsDone() : 0);
        // What a map holds when it loads is the save's, not news.
        if (p.scene != scene_) {
            scene_ = p.scene;
            seen_ = now;
            return;
        }
        for (size_t i = 0; i < now.size() && i < seen_.size(); ++i) {
            if (now[i] >= 1 && seen_[i] < 1) moments.Say("case " + std::to_string(i + 1) + " opened");
            if (now[i] >= 2 && seen_[i] < 2) moments.Say("case " + std::to_string(i + 1) + " solved");
        }
        seen_ = now;
    }

private:
    int scene_ = -1;
    std::vector<int> seen_;
};
} // namespace

std::unique_ptr<Skill> SolveStories() { return std::make_unique<SolveStoriesSkill>(); }

} // namespace app::skills

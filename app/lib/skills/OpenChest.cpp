#include <vector>

#include "app/lib/skills/OfferVideo.h"
#include "app/lib/skills/Skills.h"
#include "platform/engine/UiButton.h"
#include "rewards/ChestRewardChest.h"
#include "rewards/ChestRewardManager.h"

namespace app::skills {

namespace {
constexpr double kFreePatience = 2.0;  // the free chest opens over 1.2 s
constexpr double kClosePatience = 4.0; // the screen closes itself 2 s after the last chest
constexpr int kVideoTries = 2;         // per chest and visit, then the player leaves the screen
constexpr const char* kSource = "chest opened";

engine::Button* ButtonOf(const engine::Ref<engine::Object>& o) {
    return o && o->activeInHierarchy() ? o->GetComponent<engine::Button>() : nullptr;
}

// When the chest meter is full: press the chest button, take the free chest while it is to
// be had and watch a video for each other chest; a chest whose video did not come twice is
// left closed and the screen is left by its exit.
class OpenChestSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        if (offer_.busy()) return offer_.Propose(sight);
        auto* meter = sight.map ? game::ChestRewardManager::instance.Get() : nullptr;
        if (!meter) return Proposal::Pass();
        engine::Object* screen = Screen(*meter);
        if (screen && screen->activeInHierarchy()) return OnScreen(sight, *meter);
        tries_.clear();
        allOpenSince_ = -1;
        auto* button = meter->chestRewardButton.Get();
        if (!button || meter->ProgressCount() < meter->targetNumber) return Proposal::Pass();
        auto at = sight.Reachable(*button);
        return at ? Proposal::Play(Gesture::Tap(*at)) : Proposal::Pass();
    }
    void Notice(const Sight& sight, const Progress&, Moments& moments) override {
        pending_.Check(Purse::Stored(), sight.now, kFreePatience, moments);
        offer_.Notice(sight, moments);
    }

private:
    static engine::Object* Screen(const game::ChestRewardManager& meter) {
        for (auto& chest : meter.chests)
            if (chest && chest->chestRewardPanel) return chest->chestRewardPanel.Get();
        return nullptr;
    }

    Proposal OnScreen(const Sight& sight, const game::ChestRewardManager& meter) {
        if (pending_.waiting()) return Proposal::Wait(); // the free chest is opening
        tries_.resize(meter.chests.size(), 0);
        bool closedLeft = false;
        engine::Button* exit = nullptr;
        for (std::size_t i = 0; i < meter.chests.size(); ++i) {
            auto* chest = meter.chests[i].Get();
            if (!chest) continue;
            if (!exit) exit = chest->noThanks.Get();
            if (chest->isOpened) continue;
            closedLeft = true;
            if (auto* claim = ButtonOf(chest->chestClaimButton)) {
                if (auto at = sight.Reachable(*claim)) {
                    pending_.Expect(kSource, Purse::Stored(), sight.now);
                    return Proposal::Play(Gesture::Tap(*at));
                }
            } else if (auto* video = ButtonOf(chest->chestRewardedButton); video && tries_[i] < kVideoTries) {
                if (auto at = sight.Reachable(*video)) {
                    ++tries_[i];
                    offer_.Opened(kSource, sight.scene, sight.now);
                    return Proposal::Play(Gesture::Tap(*at));
                }
            }
        }
        if (!closedLeft) {
            // Every chest is open: the screen closes by itself.
            if (allOpenSince_ < 0) allOpenSince_ = sight.now;
            if (sight.now - allOpenSince_ < kClosePatience) return Proposal::Wait();
        }
        if (auto at = exit ? sight.Reachable(*exit) : std::nullopt) return Proposal::Play(Gesture::Tap(*at));
        return Proposal::Wait(); // the exit is not pressable while a chest opens
    }

    OfferVideo offer_;
    PendingGrant pending_;
    std::vector<int> tries_;
    double allOpenSince_ = -1;
};
} // namespace

std::unique_ptr<Skill> OpenChest() { return std::make_unique<OpenChestSkill>(); }

} // namespace app::skills

#include <string_view>

#include "app/lib/skills/OfferVideo.h"
#include "app/lib/skills/Skills.h"
#include "platform/engine/Camera.h"
#include "platform/engine/UiButton.h"
#include "rewards/FreeVideoHouses.h"
#include "rewards/RewardManager.h"

namespace app::skills {

namespace {
constexpr double kPanelRest = 30; // game seconds of play between two of the panel's videos
constexpr const char* kHouseTags[] = {"FreeHouseHint", "FreeHouseHint1", "FreeHouseCompass"};

engine::Vec3 HousePoint(const engine::Object& house) {
    if (auto* area = house.GetComponent<engine::TapArea>()) return area->worldBounds().center();
    return house.transform().position();
}

// The reward panel's buttons other than buying and closing offer videos.
bool IsVideoButton(const engine::Button& b) {
    std::string_view name = b.object().name();
    return name.find("Buy") == std::string_view::npos && name.find("Close") == std::string_view::npos;
}

// Follows the opened offer through; asked ahead of the skills that tap whatever is in front,
// so the pop-up's watch button wins.
class FollowVideoOffer : public Skill {
public:
    explicit FollowVideoOffer(std::shared_ptr<OfferVideo> offer) : offer_(std::move(offer)) {}
    Proposal Propose(const Sight& sight) override { return offer_->Propose(sight); }
    void Notice(const Sight& sight, const Progress&, Moments& moments) override { offer_->Notice(sight, moments); }

private:
    std::shared_ptr<OfferVideo> offer_;
};

// On a map with no tool left to press (UsableTools) and no item in view: an open free-video
// house, tapped when it is reachable, else dragged into view; without one, a video of the
// reward panel (opened from its button when hidden), with some play between two of those.
class OpenVideoOffer : public Skill {
public:
    explicit OpenVideoOffer(std::shared_ptr<OfferVideo> offer) : offer_(std::move(offer)) {}
    Proposal Propose(const Sight& sight) override {
        if (!sight.map || offer_->busy()) return Proposal::Pass();
        Purse purse = UsableTools(sight);
        if (purse.magnifiers > 0 || purse.compasses > 0) return Proposal::Pass();
        engine::Object* farHouse = nullptr;
        for (const char* tag : kHouseTags) {
            auto* o = sight.engine.FindWithTag(tag);
            auto* house = o ? o->GetComponent<game::FreeVideoHouses>() : nullptr;
            if (!house || house->_isClosed || !o->activeInHierarchy()) continue;
            if (auto at = sight.Reachable(*o, HousePoint(*o))) return Open(sight, *at);
            if (!farHouse) farHouse = o;
        }
        if (farHouse)
            if (auto drag = DragToward(sight, HousePoint(*farHouse))) return Proposal::Play(*drag);
        auto* panel = game::RewardManager::instance.Get();
        if (!panel || sight.now - panelAt_ < kPanelRest) return Proposal::Pass();
        if (panel->object().activeInHierarchy()) {
            for (auto* b : panel->object().GetComponentsInChildren<engine::Button>())
                if (IsVideoButton(*b))
                    if (auto at = sight.Reachable(*b)) {
                        panelAt_ = sight.now;
                        return Open(sight, *at);
                    }
            return Proposal::Pass();
        }
        for (auto* b : sight.index.All<engine::Button>())
            if (b->object().name() == "RewardPanelButton")
                if (auto at = sight.Reachable(*b)) return Proposal::Play(Gesture::Tap(*at));
        return Proposal::Pass();
    }

private:
    Proposal Open(const Sight& sight, engine::Vec2 at) {
        offer_->Opened("video", sight.scene, sight.now);
        return Proposal::Play(Gesture::Tap(at));
    }
    std::shared_ptr<OfferVideo> offer_;
    double panelAt_ = -kPanelRest; // when the panel's video was last opened
};
} // namespace

VideoSkill WatchVideoWhenOutOfTools() {
    auto offer = std::make_shared<OfferVideo>();
    return {std::make_unique<FollowVideoOffer>(offer), std::make_unique<OpenVideoOffer>(offer)};
}

} // namespace app::skills

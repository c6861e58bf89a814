#include "app/lib/skills/OfferVideo.h"

#include "platform/engine/UiButton.h"
#include "platform/services/Services.h"
#include "rewards/RVPopupController.h"

namespace app::skills {

VideoScreen::~VideoScreen() {
    displayed_.Unsubscribe();
    gone_.Unsubscribe();
}

void VideoScreen::Watch() {
    if (watching_) return;
    auto* svc = services::Services::TryCurrent();
    // Without a service watching_ stays false, so a later call tries again.
    if (!svc) return;
    watching_ = true;
    // The handlers hold the counters weakly, so one that runs after the screen is gone finds
    // nothing to count instead of touching freed memory.
    std::weak_ptr<Seen> seen = seen_;
    displayed_ = svc->ads().VideoDisplayed.Subscribe([seen](const std::string&, const services::VideoInfo&) {
        if (auto s = seen.lock()) ++s->shown;
    });
    gone_ = svc->ads().VideoClosed.Subscribe([seen](const std::string&, const services::VideoInfo&) {
        if (auto s = seen.lock()) ++s->closed;
    });
}

void OfferVideo::Opened(std::string source, int scene, double now) {
    screen_.Watch();
    scene_ = scene;
    source_ = std::move(source);
    step_ = Step::PopUp;
    since_ = now;
}

Proposal OfferVideo::GiveUp() {
    pending_ = {};
    step_ = Step::Idle;
    return Proposal::Pass();
}

Proposal OfferVideo::Propose(const Sight& sight) {
    switch (step_) {
    case Step::Idle: return Proposal::Pass();
    case Step::PopUp: {
        // The newest pop-up is the one just opened.
        auto popups = sight.index.All<game::RVPopupController>();
        for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
            auto* watch = (*it)->watchButton.Get();
            auto at = watch ? sight.Reachable(*watch) : std::nullopt;
            if (!at) continue;
            pending_.Expect(source_, Purse::Stored(), sight.now);
            shownBefore_ = screen_.shown();
            closedBefore_ = screen_.closed();
            step_ = Step::Starting;
            since_ = tappedAt_ = sight.now;
            return Proposal::Play(Gesture::Tap(*at));
        }
        if (sight.now - since_ > kPopUpPatience) return GiveUp();
        return Proposal::Wait();
    }
    case Step::Starting:
        if (screen_.shown() > shownBefore_) {
            step_ = Step::Playing;
        } else if (sight.now - since_ > kStartPatience) {
            return GiveUp(); // no video came: nothing will be granted
        }
        return Proposal::Wait();
    case Step::Playing:
        if (screen_.closed() > closedBefore_) {
            ended_ = true;
            endedAt_ = sight.now;
            step_ = Step::Granting;
        }
        return Proposal::Wait();
    case Step::Granting: return Proposal::Wait();
    }
    return Proposal::Pass();
}

void OfferVideo::Notice(const Sight& sight, Moments& moments) {
    if (ended_) {
        ended_ = false;
        moments.VideoWatched();
    }
    if (step_ != Step::Playing && step_ != Step::Granting) return;
    if (sight.scene != scene_) {
        pending_.Settle(Purse::Stored(), moments);
        step_ = Step::Idle;
        return;
    }
    // The grant's patience runs from the watch tap: the video's length plus a little.
    double patience = endedAt_ - tappedAt_ + kGrantPatience;
    // With the tap at 10 s and the close at 40 s, patience is 31 s, counted from the tap because
    // Expect was given that time.
    if (step_ == Step::Granting && pending_.Check(Purse::Stored(), sight.now, patience, moments))
        step_ = Step::Idle;
}

} // namespace app::skills

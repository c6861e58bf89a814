#pragma once
// Following an offer through, as a person does: the offer pop-up opens, the player taps its
// watch button, sits through the video and sees what it granted. Shared by the skills that
// open offers.
#include <atomic>
#include <memory>
#include <string>

#include "app/lib/Skill.h"
#include "platform/engine/Event.h"

namespace app::skills {

// What a person sees of a rewarded video: it comes on the screen and goes away.
class VideoScreen {
public:
    VideoScreen() = default;
    VideoScreen(const VideoScreen&) = delete;
    VideoScreen& operator=(const VideoScreen&) = delete;
    ~VideoScreen();

    // Starts looking once there is an ads service; safe to call every frame.
    void Watch();
    int shown() const { return seen_->shown; }
    int closed() const { return seen_->closed; }

private:
    struct Seen {
        std::atomic<int> shown{0}, closed{0};
    };
    std::shared_ptr<Seen> seen_ = std::make_shared<Seen>();
    engine::Subscription displayed_, gone_;
    bool watching_ = false;
};

class OfferVideo {
public:
    static constexpr double kPopUpPatience = 1.5; // seconds for the pop-up to open
    static constexpr double kStartPatience = 0.75; // seconds for the video to come on
    static constexpr double kGrantPatience = 1.0; // seconds after the video for the grant

    // Right after the tap that opens an offer; `source` words the grant ("video").
    void Opened(std::string source, int scene, double now);
    bool busy() const { return step_ != Step::Idle; }
    // While busy: a tap on the pop-up's watch button, else a wait while the pop-up opens and
    // the video plays. Pass when idle, also after giving up on a pop-up or video that did not
    // come (the opening skill may try again).
    Proposal Propose(const Sight& sight);
    // Counts the video once it went away and says the grant once it arrived; a grant that has
    // not arrived when the scene changes is not coming.
    void Notice(const Sight& sight, Moments& moments);

private:
    enum class Step { Idle, PopUp, Starting, Playing, Granting };
    Proposal GiveUp();

    VideoScreen screen_;
    PendingGrant pending_;
    std::string source_;
    Step step_ = Step::Idle;
    double since_ = 0, tappedAt_ = 0, endedAt_ = 0;
    int scene_ = -1;
    int shownBefore_ = 0, closedBefore_ = 0;
    bool ended_ = false; // a video went away since the last Notice
};

} // namespace app::skills

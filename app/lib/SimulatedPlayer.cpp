/*
 * Runs the player as two halves around each engine step. BeforeFrame lets a running gesture go on,
 * and once the hands are free asks the skills in list order until one does not pass. AfterFrame
 * shows every skill the same result, so the skills can report what changed. Both halves build a
 * new Sight, since it caches the unfound items it has listed.
 */
#include "app/lib/SimulatedPlayer.h"

#include "app/lib/skills/Skills.h"

namespace app {

Skills SimulatedPlayer::DefaultSkills() {
    Skills s;
    // Moments first, so a frame's lines come in this order.
    s.push_back(skills::SayScene());
    s.push_back(skills::SayFinds());
    s.push_back(skills::SayPanels());
    s.push_back(skills::SayMagnifierPulse());
    s.push_back(skills::ReadMenuCards());
    // The player likes free things: the start scene's rewards before it hands over.
    s.push_back(skills::TakeCalendarReward());
    // Passes after three claims without a video, so the map card below still gets its turn.
    s.push_back(skills::ClaimTimedReward());
    s.push_back(skills::EnterMapCard());
    // The modes' scenes, outside the chain.
    s.push_back(skills::PlayPairs());
    s.push_back(skills::PlayFindCase());
    s.push_back(skills::WatchTimer());
    s.push_back(skills::WaitAtStartScene());
    s.push_back(skills::OpenNewArea());
    s.push_back(skills::FinishLevel());
    s.push_back(skills::GiveUpWithoutFinds());
    s.push_back(skills::FollowInteractiveTutorial());
    // One call yields two skills of different rank: follow goes ahead of ordinary taps, open waits
    // until no item in view was worth a tap.
    auto video = skills::WatchVideoWhenOutOfTools();
    s.push_back(std::move(video.follow));
    s.push_back(skills::OpenChest());
    s.push_back(skills::TapBlockingButtons());
    s.push_back(skills::FollowFirstTutorial());
    s.push_back(skills::FollowZoomHint());
    s.push_back(skills::SpotSlowlyWhileNew());
    s.push_back(skills::ClaimSolvedCases());
    s.push_back(skills::SolveStories());
    s.push_back(skills::LeaveHouse());
    s.push_back(skills::UseScenery()); // before the house skills: furniture holds house items
    s.push_back(skills::FindInHouse());
    s.push_back(skills::EnterHouse());
    s.push_back(skills::TapItemsInView());
    s.push_back(std::move(video.open));
    // Its Wait, until the drag hint is learnt, also holds back the two skills below.
    s.push_back(skills::FollowDragHint());
    s.push_back(skills::UseHintToolWhenStuck());
    s.push_back(skills::DragTowardNearestItem());
    return s;
}

SimulatedPlayer::SimulatedPlayer(engine::Engine& engine, std::function<void(const std::string&)> say, Skills skills)
    : e_(engine), index_(engine), moments_(std::move(say)), skills_(std::move(skills)) {}

// The three tallies are filled in only here; the Progress given to Notice comes without them.
SimulatedPlayer::Progress SimulatedPlayer::progress() const {
    Progress p = Sight(e_, index_).ReadProgress();
    p.videosWatched = moments_.videosWatched();
    p.rewardsGranted = moments_.rewardsGranted();
    p.mapsFinished = moments_.mapsFinished();
    return p;
}

void SimulatedPlayer::Stop(std::string why) {
    // The first reason stands; later calls change nothing.
    if (stopped_) return;
    stopped_ = std::move(why);
    hands_.Release(e_.device());
}

void SimulatedPlayer::BeforeFrame() {
    // Once stopped, the short circuit means Play is not called again.
    if (stopped_ || hands_.Play(e_.device())) return;
    index_.RefreshIfChanged();
    Sight sight(e_, index_);
    for (auto& skill : skills_) {
        Proposal p = skill->Propose(sight);
        switch (p.kind) {
        // Continues the loop over the skills, not the switch.
        case Proposal::Kind::Pass: continue;
        case Proposal::Kind::Wait: return;
        case Proposal::Kind::Play:
            hands_.Start(p.gesture);
            return;
        case Proposal::Kind::Stop:
            Stop(std::move(p.why));
            return;
        }
    }
}

void SimulatedPlayer::AfterFrame() {
    index_.RefreshIfChanged();
    Sight sight(e_, index_);
    Progress now = sight.ReadProgress();
    // Runs during gestures and after a stop too, so late changes are still noticed.
    for (auto& skill : skills_) skill->Notice(sight, now, moments_);
}

} // namespace app

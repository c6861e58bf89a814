#pragma once
// The moments a person watching would notice, one line each, and the player's tally of videos
// watched, rewards granted and maps finished.
#include <functional>
#include <string>
#include <string_view>

#include "app/lib/Sight.h"

namespace app {

// Words what a grant from `source` changed in the purse, tools first, then diamonds:
// "calendar: +1 magnifier", "video: +2 compasses, +50 diamonds". Empty when nothing changed.
std::string WordGrant(std::string_view source, const Purse& before, const Purse& after);

class Moments {
public:
    explicit Moments(std::function<void(const std::string&)> say) : say_(std::move(say)) {}

    void Say(const std::string& line) { say_(line); }
    // Says and counts a reward from `source`; a reward that changed nothing is said as such
    // ("video: nothing granted") and not counted.
    void Grant(std::string_view source, const Purse& before, const Purse& after);
    void VideoWatched() { ++videosWatched_; }
    void MapFinished() { ++mapsFinished_; }

    int videosWatched() const { return videosWatched_; }
    int rewardsGranted() const { return rewardsGranted_; }
    int mapsFinished() const { return mapsFinished_; }

private:
    std::function<void(const std::string&)> say_;
    int videosWatched_ = 0;
    int rewardsGranted_ = 0;
    int mapsFinished_ = 0;
};

// A reward a gesture asked for and that has not arrived yet. The skill that asked calls Expect
// with the purse before its tap and Check after each frame: the grant is said once the purse
// changes, or as "nothing granted" once `patience` seconds have passed without a change.
class PendingGrant {
public:
    void Expect(std::string source, const Purse& before, double now);
    // True when the wait ended this call (said either way).
    bool Check(const Purse& purse, double now, double patience, Moments& moments);
    // Ends the wait now, as nothing granted (said) unless the purse already changed.
    void Settle(const Purse& purse, Moments& moments) { Check(purse, since_, 0, moments); }
    bool waiting() const { return !source_.empty(); }

private:
    std::string source_;
    Purse before_;
    double since_ = 0;
};

} // namespace app

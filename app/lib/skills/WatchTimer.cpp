#include "app/lib/skills/Skills.h"
#include "missions/TimerMode/TimerModeManager.h"
#include "platform/engine/UiText.h"

namespace app::skills {

namespace {

// The timer mode's clock has no end: hands off while it counts down, its time said each full
// minute ("clock: 09:00"), and once it shows a time below zero "time is up" and stop.
class WatchTimerSkill : public Skill {
public:
    Proposal Propose(const Sight& sight) override {
        auto* clock = Clock(sight);
        if (!clock) return Proposal::Pass();
        return timeIsUp_ ? Proposal::Stop("the clock passed zero") : Proposal::Wait();
    }

    void Notice(const Sight& sight, const Progress&, Moments& moments) override {
        auto* clock = Clock(sight);
        if (!clock || timeIsUp_ || !clock->_timerText || !clock->_timerText->object().activeInHierarchy()) return;
        const std::string& shown = clock->_timerText->text;
        if (shown == last_) return;
        last_ = shown;
        if (shown.starts_with('-')) {
            timeIsUp_ = true;
            moments.Say("time is up (" + shown + ")");
        } else if (shown.ends_with(":00") || !started_) {
            moments.Say("clock: " + shown);
        }
        started_ = true;
    }

private:
    // The clock has no instance of its own: looked for by type, off the maps only.
    static game::TimerModeManager* Clock(const Sight& sight) {
        return sight.map ? nullptr : sight.index.First<game::TimerModeManager>();
    }

    std::string last_;
    bool started_ = false;
    bool timeIsUp_ = false;
};

} // namespace

std::unique_ptr<Skill> WatchTimer() { return std::make_unique<WatchTimerSkill>(); }

} // namespace app::skills

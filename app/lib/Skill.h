#pragma once
// One thing the simulated player knows how to do. The player asks its skills in priority order
// before each frame its hands are free; the first that does not pass decides. After every frame
// each skill may notice what changed and say it.
#include <memory>
#include <string>
#include <vector>

#include "app/lib/Gestures.h"
#include "app/lib/Moments.h"
#include "app/lib/Sight.h"

namespace app {

struct Proposal {
    enum class Kind {
        Pass, // not this skill's business: ask the next
        Wait, // nothing to do this frame, and nothing lower may act
        Play, // make `gesture`
        Stop, // the player cannot go on; `why` says so
    };
    Kind kind = Kind::Pass;
    Gesture gesture{};
    std::string why{};

    static Proposal Pass() { return {}; }
    static Proposal Wait() { return {.kind = Kind::Wait}; }
    static Proposal Play(const Gesture& g) { return {.kind = Kind::Play, .gesture = g}; }
    static Proposal Stop(std::string why) { return {.kind = Kind::Stop, .why = std::move(why)}; }
};

class Skill {
public:
    virtual ~Skill() = default;
    virtual Proposal Propose(const Sight&) { return Proposal::Pass(); }
    // `now` is what the frame just left, read once for every skill.
    virtual void Notice(const Sight&, const Progress& /*now*/, Moments&) {}
};

using Skills = std::vector<std::unique_ptr<Skill>>;

} // namespace app

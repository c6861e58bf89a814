#pragma once
// One animation over game time and the options every kind shares. Tweens are made by
// the functions of Tweens.h, run by the engine's tween manager and chained like
//   tween::Scale(t, 1.5f, 0.2f).Ease(Easing::OutBack).Delay(0.3f).WhenDone(fn);
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/tween/Easing.h"

namespace engine {
class Component;
class Object;
} // namespace engine

namespace tween {

// How a tween with more than one loop plays the later ones.
enum class LoopMode {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every second loop plays backwards
    Incremental, // each loop goes on from where the previous one ended
};

class Manager;
class Sequence;
class Tween;

// A weak handle to a tween; empty once the tween has ended and been dropped.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> t) : tween_(std::move(t)) {}
    bool IsActive() const;
    void Kill(bool complete = false) const;
    Tween* Get() const;

private:
    std::weak_ptr<Tween> tween_;
};

class Tween : public std::enable_shared_from_this<Tween> {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- options (set them before the tween's first frame) ----
    Tween& Ease(Easing easing);
    // Seconds of game time before the tween starts and reads its start value.
    Tween& Delay(float seconds);
    // count: loops to play, -1 for endless (such a tween never completes); 0 counts as 1.
    Tween& Loops(int count, LoopMode mode = LoopMode::Restart);
    // Runs once, after the last loop. Not run when the tween is killed without completing
    // or its target is destroyed.
    Tween& WhenDone(std::function<void()> fn);
    // What Kill and IsTweening find this tween by (see KeyOf); the tween also stops when
    // `target` is destroyed.
    Tween& Target(const engine::Object& target);
    Tween& Target(const engine::Component& target);
    // What Kill and IsTweening find this tween by (any address; nothing is read from it).
    Tween& Id(const void* id);
    // The tween stops, without its completion, once `life` is destroyed.
    Tween& Link(const engine::Lifetime& life);

    // ---- control ----
    // Stops the tween. With `complete`, it first jumps to its end value and runs its
    // completion (an endless tween jumps to the end of a forward loop and has no completion).
    void Kill(bool complete = false);
    // Waiting out its delay or running: not finished, killed or orphaned by its target.
    bool IsActive() const;
    // Every target it is linked to still exists.
    bool IsAlive() const;
    TweenHandle Handle() { return TweenHandle(weak_from_this()); }

    // ---- state ----
    Easing easing() const { return easing_; }
    float duration() const { return static_cast<float>(duration_); }
    float delay() const { return static_cast<float>(delay_); }
    int loops() const { return loops_; }
    LoopMode loopMode() const { return loopMode_; }
    bool endless() const { return loops_ < 0; }
    const void* target() const { return key_; }
    bool started() const { return started_; }
    bool finished() const { return finished_; }
    bool killed() const { return killed_; }
    // Seconds of game time since it was started, its delay included.
    double elapsed() const { return elapsed_; }

    // Key under which the tweens of an object are found: one for the object and all its
    // components, so killing by the object, its transform or any component hits the same tweens.
    static const void* KeyOf(const engine::Object& o) { return &o; }
    static const void* KeyOf(const engine::Component& c);

protected:
    explicit Tween(double duration, Easing easing = kDefaultEasing);

    // Called once, when the delay is over: read the start values here.
    virtual void Begin() {}
    // Shows the state `local` seconds into loop `loop` (0-based).
    virtual void Render(std::int64_t loop, double local);
    // Sets the value for eased progress `p`; `cycle` is the number of loops already played
    // in incremental mode, else 0.
    virtual void Apply(float /*p*/, float /*cycle*/) {}
    // Back to the start values without running callbacks (a sequence restarting a loop).
    virtual void RewindToStart();
    // Adds to `out` the active tweens found by `key`: this one, and a sequence's steps.
    virtual void CollectByKey(const void* key, std::vector<std::shared_ptr<Tween>>& out);

    // Stop drawing: killed (and not being completed) or a target is gone.
    bool Halted() const { return (killed_ && !finishing_) || !IsAlive(); }
    void AddLinks(const Tween& other);

    double duration_;
    double delay_ = 0;
    Easing easing_;
    int loops_ = 1;
    LoopMode loopMode_ = LoopMode::Restart;

private:
    friend class Manager;
    friend class Sequence;
    void Advance(double dt) { Seek(elapsed_ + dt); }
    // Moves the play head to `elapsed` seconds after the start (delay included).
    void Seek(double elapsed);
    void SeekNow(double elapsed);
    void FinishNow();
    // Seconds from start to end, delay and all loops included; endless counts one loop.
    double Span() const;
    void AddLink(const std::shared_ptr<engine::LifeToken>& life);

    // What every frame reads comes first, the rest after.
    double elapsed_ = 0;
    // Most tweens have one link: it is kept inline.
    std::shared_ptr<engine::LifeToken> link_;
    int depth_ = 0; // nesting of Seek
    bool started_ = false;
    bool finished_ = false;
    bool doneRun_ = false;
    bool killed_ = false;
    bool finishing_ = false;
    bool pendingFinish_ = false;
    std::vector<std::shared_ptr<engine::LifeToken>> moreLinks_;
    std::function<void()> onDone_;
    const void* key_ = nullptr;
    Manager* manager_ = nullptr;
    Sequence* parent_ = nullptr;
};

} // namespace tween

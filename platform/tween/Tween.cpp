/*
 * Turns elapsed time into an animated value and decides when a tween ends. Seek is the way in for
 * frames, sequences and completion: SeekNow splits the time into a loop and a position, Render
 * eases it and Apply sets the value. Begin has to run before the first Render, because it reads
 * the start values. Kill only sets flags unless completion is asked for; the manager drops the
 * tween in a later sweep.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/tween/TweenManager.h"

namespace tween {

namespace {
// Sums of frame times drift a little; a tween this close to its end has reached it.
constexpr double kTimeEpsilon = 1e-6;
} // namespace

// ---------------- handle ----------------

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && t->IsActive();
}

void TweenHandle::Kill(bool complete) const {
    // The locked pointer keeps the tween alive while its completion runs.
    if (auto t = tween_.lock()) t->Kill(complete);
}

Tween* TweenHandle::Get() const {
    // The returned pointer owns nothing, so it is good only while something else holds the tween.
    auto t = tween_.lock();
    return t ? t.get() : nullptr;
}

// ---------------- tween ----------------

Tween::Tween(double duration, Easing easing) : duration_(duration > 0 ? duration : 0), easing_(easing) {}

Tween& Tween::Ease(Easing easing) {
    easing_ = easing;
    return *this;
}

Tween& Tween::Delay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::Loops(int count, LoopMode mode) {
    // -3 becomes -1 and 0 becomes 1. Later code relies on the count not being zero, as in loops_ -
    // 1.
    loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
    loopMode_ = mode;
    return *this;
}

Tween& Tween::WhenDone(std::function<void()> fn) {
    onDone_ = std::move(fn);
    return *this;
}

const void* Tween::KeyOf(const engine::Component& c) { return KeyOf(c.object()); }

Tween& Tween::Target(const engine::Object& target) {
    // Target and Id share one key, so the last call wins, but links add up: an earlier target
    // still stops the tween when destroyed.
    key_ = KeyOf(target);
    return Link(target);
}

Tween& Tween::Target(const engine::Component& target) {
    key_ = KeyOf(target);
    return Link(target);
}

Tween& Tween::Id(const void* id) {
    key_ = id;
    return *this;
}

Tween& Tween::Link(const engine::Lifetime& life) {
    AddLink(life.LifeHandle());
    return *this;
}

void Tween::AddLink(const std::shared_ptr<engine::LifeToken>& life) {
    if (!link_)
        link_ = life;
    else
        moreLinks_.push_back(life);
}

void Tween::AddLinks(const Tween& other) {
    if (other.link_) AddLink(other.link_);
    for (const auto& l : other.moreLinks_) AddLink(l);
}

bool Tween::IsAlive() const {
    // A tween without links counts as alive.
    if (link_ && !link_->alive) return false;
    for (const auto& l : moreLinks_)
        if (!l->alive) return false;
    return true;
}

bool Tween::IsActive() const { return !killed_ && !finished_ && IsAlive(); }

void Tween::Kill(bool complete) {
    if (killed_ || finished_) return;
    killed_ = true;
    if (manager_) manager_->ended_ = true; // dropped in this frame's sweep
    if (!complete) return;
    // Finishing inside a running Seek would nest one seek in another; Seek picks the flag up when
    // its outermost call returns.
    if (depth_ > 0)
        pendingFinish_ = true; // killed from its own callback: finish once that returns
    else
        FinishNow();
}

// Delay 0.5, duration 2 and three loops give 6.5.
double Tween::Span() const { return delay_ + duration_ * (loops_ < 0 ? 1 : loops_); }

void Tween::FinishNow() {
    if (finished_ || !IsAlive()) return;
    // Makes Halted() false although killed_ is set; otherwise the final seek would stop before the
    // completion.
    finishing_ = true;
    if (loops_ > 0) {
        Seek(Span());
    } else {
        // Endless: to the end of the loop being played, or of the next one if that plays backwards.
        ++depth_;
        // Killed during its delay, the tween has not read its start values yet.
        if (!started_) {
            started_ = true;
            Begin();
        }
        double active = std::max(0.0, elapsed_ - delay_);
        auto loop = duration_ > 0 ? static_cast<std::int64_t>(std::floor(active / duration_)) : 0;
        // With duration 2 and 3 s active, loop 1 plays backwards, so loop 2 is shown at its end,
        // the forward end value.
        if (loopMode_ == LoopMode::Yoyo && (loop & 1)) ++loop;
        if (IsAlive()) Render(loop, duration_);
        --depth_;
    }
    finishing_ = false;
}

void Tween::Seek(double elapsed) {
    ++depth_;
    SeekNow(elapsed);
    --depth_;
    if (depth_ == 0 && pendingFinish_) {
        // Cleared first, because FinishNow can seek again and come back through this check.
        pendingFinish_ = false;
        FinishNow();
    }
}

void Tween::SeekNow(double elapsed) {
    elapsed_ = elapsed;
    // The common case first: started, past its delay and inside a loop before the last end.
    if (started_ && duration_ > kTimeEpsilon) {
        double active = elapsed - delay_;
        if (active >= 0 && (loops_ < 0 || active + kTimeEpsilon < duration_ * loops_)) {
            // Duration 2, three loops and 5 s active give loop 2, local 1.
            auto loop = static_cast<std::int64_t>(active / duration_);
            Render(loop, std::max(0.0, active - static_cast<double>(loop) * duration_));
            finished_ = doneRun_ = false;
            return;
        }
    }
    if (elapsed + kTimeEpsilon < delay_) {
        // A tween that has not started stays untouched here, so it reads its start value only
        // after the delay.
        if (started_) { // played back to before its start (inside a sequence)
            Render(0, 0);
            finished_ = doneRun_ = false;
        }
        return;
    }
    if (!started_) {
        started_ = true;
        Begin();
        if (Halted()) return;
    }
    double active = std::max(0.0, elapsed - delay_);
    std::int64_t loop;
    double local;
    bool end = false;
    // Avoids dividing by a zero duration: a counted tween goes straight to the end of its last
    // loop.
    if (duration_ <= kTimeEpsilon) {
        loop = loops_ < 0 ? 0 : loops_ - 1;
        local = duration_;
        end = loops_ > 0;
    } else if (loops_ > 0 && active + kTimeEpsilon >= duration_ * loops_) {
        // After three loops of 2 s, dividing would give loop 3, local 0, which shows the start
        // value again; loop 2, local 2 shows the end.
        loop = loops_ - 1;
        local = duration_;
        end = true;
    } else {
        loop = static_cast<std::int64_t>(active / duration_); // not negative: truncating floors
        local = std::max(0.0, active - static_cast<double>(loop) * duration_);
    }
    Render(loop, local);
    if (!end) {
        finished_ = doneRun_ = false;
        return;
    }
    if (Halted()) return; // killed or orphaned by a callback inside Render
    finished_ = true;
    // A sequence may seek a finished step to its end again, and the completion must not repeat.
    // Seeking back into the tween clears the flag.
    if (doneRun_) return;
    doneRun_ = true;
    if (onDone_) {
        auto fn = onDone_; // the callback may replace it
        fn();
    }
}

void Tween::CollectByKey(const void* key, std::vector<std::shared_ptr<Tween>>& out) {
    if (key_ == key && IsActive()) out.push_back(shared_from_this());
}

void Tween::RewindToStart() {
    // Before Begin there is no start value to go back to.
    if (started_) Seek(0);
}

void Tween::Render(std::int64_t loop, double local) {
    // Too short a duration shows the end value at once. In yoyo loop 1 of 2 s, local 0.5 gives
    // 0.25, turned to 0.75 before easing.
    double t = duration_ > kTimeEpsilon ? local / duration_ : 1.0;
    if (loopMode_ == LoopMode::Yoyo && (loop & 1)) t = 1 - t;
    float p = Evaluate(easing_, static_cast<float>(t));
    Apply(p, loopMode_ == LoopMode::Incremental ? static_cast<float>(loop) : 0.0f);
}

} // namespace tween

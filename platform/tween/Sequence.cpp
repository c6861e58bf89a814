/*
 * Keeps a sorted list of timed tweens and callbacks and plays it by moving one head across it.
 * Placing a tween takes it out of its manager's running list, so the sequence then owns it and
 * sets its time. Playback enters through Render, which turns a loop and local time into a head
 * position; MoveHead then seeks the tweens and runs the callbacks on the way. Steps have to be
 * added before the sequence has started.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"

namespace tween {

namespace {
// Loops played one by one in a single frame; longer jumps skip whole loops.
constexpr std::int64_t kMaxLoopsPerFrame = 64;
} // namespace

// The length grows from zero as steps are added. Linear replaces the OutQuad default, which would
// bend the timing of the whole timeline.
Sequence::Sequence() : Tween(0, Easing::Linear) {}

bool Sequence::CanEdit(const char* what) const {
    if (!started()) return true;
    engine::Log::Error(std::string("a sequence that has started cannot take a new step (") + what + ")");
    return false;
}

void Sequence::AddStep(Step step) {
    auto pos = std::upper_bound(steps_.begin(), steps_.end(), step.at,
                                [](double at, const Step& s) { return at < s.at; });
    // Has to read the step before it is moved from below.
    duration_ = std::max(duration_, step.at + step.span);
    steps_.insert(pos, std::move(step));
}

void Sequence::Place(double at, Tween& tween) {
    if (!CanEdit("tween")) return;
    if (&tween == this || tween.parent_ || tween.started() || !tween.manager_) {
        engine::Log::Error("a tween can join a sequence only once, before it has started");
        return;
    }
    auto owned = tween.manager_->Release(tween);
    if (!owned) {
        engine::Log::Error("a tween can join a sequence only once, before it has started");
        return;
    }
    // Seeking marks a tween finished only if its loop count is positive, so an endless step would
    // never run its completion.
    if (owned->endless()) {
        engine::Log::Warning("an endless tween in a sequence plays one loop");
        owned->loops_ = 1;
    }
    owned->parent_ = this;
    // The sequence takes on the step's links, so all of it stops when that step's target is
    // destroyed.
    AddLinks(*owned);
    Step s;
    s.at = at;
    // Delay 0.5, duration 1 and two loops give a span of 2.5.
    s.span = owned->Span();
    s.tween = std::move(owned);
    AddStep(std::move(s));
}

void Sequence::PlaceCall(double at, std::function<void()> fn) {
    if (!CanEdit("callback")) return;
    Step s;
    s.at = at;
    s.call = std::move(fn);
    AddStep(std::move(s));
}

Sequence& Sequence::Append(Tween& tween) {
    // After appending 1 s and then 2 s, lastAppend_ is 1 and the length 3, so Join places its
    // tween at 1.
    lastAppend_ = duration_;
    Place(lastAppend_, tween);
    return *this;
}

Sequence& Sequence::Join(Tween& tween) {
    Place(lastAppend_, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween& tween) {
    Place(std::max(0.0f, at), tween);
    return *this;
}

Sequence& Sequence::AppendCall(std::function<void()> fn) {
    lastAppend_ = duration_;
    PlaceCall(lastAppend_, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCall(float at, std::function<void()> fn) {
    PlaceCall(std::max(0.0f, at), std::move(fn));
    return *this;
}

Sequence& Sequence::AppendWait(float seconds) {
    if (CanEdit("interval") && seconds > 0) duration_ += seconds;
    return *this;
}

void Sequence::Render(std::int64_t loop, double local) {
    const bool yoyo = loopMode_ == LoopMode::Yoyo;
    auto backwards = [&](std::int64_t l) { return yoyo && (l & 1); };
    if (loopShown_ < 0) {
        loopShown_ = 0;
        // Lies before time 0, so that a callback placed at 0 still counts as ahead of the head.
        head_ = -1;
    }
    if (loop < loopShown_) { // played back from outside (a sequence inside a sequence)
        Rewind();
        loopShown_ = 0;
        head_ = -1;
    }
    if (loop - loopShown_ > kMaxLoopsPerFrame) {
        std::int64_t skip = loop - loopShown_ - kMaxLoopsPerFrame;
        // From loop 0 to 201, skip is 137 and becomes 136; an odd jump would swap forward and
        // backward loops.
        if (yoyo && (skip & 1)) --skip; // keep the direction
        loopShown_ += skip;
    }
    while (loopShown_ < loop) {
        // Plays the rest of the loop being left. A yoyo loop ends where the next begins, so only
        // the other modes rewind.
        MoveHead(backwards(loopShown_) ? 0 : duration_);
        if (Halted()) return;
        ++loopShown_;
        if (!yoyo) {
            Rewind();
            if (Halted()) return;
            head_ = -1;
        }
    }
    double t = duration_ > 0 ? duration_ * Evaluate(easing_, static_cast<float>(local / duration_)) : 0;
    // In a 2 s linear timeline, local 0.5 puts the head at 0.5, or at 1.5 in a backward loop.
    MoveHead(Snap(backwards(loop) ? duration_ - t : t));
}

double Sequence::Snap(double head) const {
    // Sums of frame times drift a little: a head this close to a step's time is on it.
    constexpr double kNear = 1e-6;
    for (const Step& s : steps_) {
        if (std::fabs(head - s.at) < kNear) return s.at;
        if (std::fabs(head - (s.at + s.span)) < kNear) return s.at + s.span;
    }
    if (std::fabs(head - duration_) < kNear) return duration_;
    return head;
}

// Going forward, callbacks after `from` and up to `to` run; going back, those before `from` and
// down to `to`. One exactly at a stopping point or yoyo turn thus runs once.
void Sequence::MoveHead(double to) {
    double from = head_;
    head_ = to;
    if (to >= from) {
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            Step& s = steps_[i];
            if (s.at > to) break;
            if (s.call) {
                if (s.at > from) {
                    auto fn = s.call;
                    fn();
                }
            } else if (!s.tween->killed() && !(s.at + s.span < from && s.tween->finished())) {
                // The clamp lands a passed step exactly on its end: at 1 with span 2, a head at 5
                // seeks it to 2.
                s.tween->Seek(std::clamp(to - s.at, 0.0, s.span));
            }
            if (Halted()) {
                // A completing kill resumes from here, so later callbacks still run and this one
                // is not repeated.
                head_ = s.at;
                return;
            }
        }
    } else {
        for (std::size_t i = steps_.size(); i-- > 0;) {
            Step& s = steps_[i];
            if (s.at >= from) continue;
            if (s.call) {
                if (s.at >= to) {
                    auto fn = s.call;
                    fn();
                }
            } else if (!s.tween->killed() && s.tween->started()) {
                s.tween->Seek(std::clamp(to - s.at, 0.0, s.span));
            }
            if (Halted()) {
                head_ = s.at;
                return;
            }
        }
    }
}

void Sequence::Rewind() {
    // Goes last to first, so when several steps drive one value, the earliest step's start value
    // is written last.
    for (std::size_t i = steps_.size(); i-- > 0;) {
        Step& s = steps_[i];
        if (!s.tween || s.tween->killed() || !s.tween->started()) continue;
        s.tween->RewindToStart();
        if (Halted()) return;
    }
}

void Sequence::CollectByKey(const void* key, std::vector<std::shared_ptr<Tween>>& out) {
    if (!IsActive()) return;
    // Steps are matched by their own keys, so one can be killed alone; the head then passes over
    // it.
    Tween::CollectByKey(key, out);
    for (const Step& s : steps_)
        if (s.tween) s.tween->CollectByKey(key, out);
}

void Sequence::RewindToStart() {
    // Resets the state directly, since seeking to 0 would move the head back through the
    // callbacks. Clearing doneRun_ lets the completion run again in the outer sequence's next
    // loop.
    if (!started()) return;
    Rewind();
    loopShown_ = 0;
    head_ = -1;
    elapsed_ = 0;
    finished_ = doneRun_ = false;
}

} // namespace tween

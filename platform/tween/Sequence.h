#pragma once
// A timeline of tweens and callbacks played as one tween. Steps are placed when they are
// added: Append at the current end, Join alongside the last appended step, Insert at a
// time. Each step tween reads its start value when the play head first reaches it.
// Loops restart the whole timeline from its first step (incremental plays as restart);
// yoyo plays it backwards every second loop. Its own time runs linearly unless eased.
#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace tween {

class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(Tween& tween);
    Sequence& Join(Tween& tween);
    Sequence& Insert(float at, Tween& tween);
    Sequence& AppendCall(std::function<void()> fn);
    Sequence& InsertCall(float at, std::function<void()> fn);
    Sequence& AppendWait(float seconds);

    // The shared options, returning the sequence for further steps.
    Sequence& Ease(Easing e) { Tween::Ease(e); return *this; }
    Sequence& Delay(float seconds) { Tween::Delay(seconds); return *this; }
    Sequence& Loops(int count, LoopMode mode = LoopMode::Restart) { Tween::Loops(count, mode); return *this; }
    Sequence& WhenDone(std::function<void()> fn) { Tween::WhenDone(std::move(fn)); return *this; }
    Sequence& Target(const engine::Object& target) { Tween::Target(target); return *this; }
    Sequence& Target(const engine::Component& target) { Tween::Target(target); return *this; }
    Sequence& Id(const void* id) { Tween::Id(id); return *this; }
    Sequence& Link(const engine::Lifetime& life) { Tween::Link(life); return *this; }

    std::size_t stepCount() const { return steps_.size(); }

protected:
    void Render(std::int64_t loop, double local) override;
    void RewindToStart() override;
    void CollectByKey(const void* key, std::vector<std::shared_ptr<Tween>>& out) override;

private:
    struct Step {
        double at = 0;
        double span = 0;
        std::shared_ptr<Tween> tween; // or
        std::function<void()> call;
    };
    bool CanEdit(const char* what) const;
    void Place(double at, Tween& tween);
    void PlaceCall(double at, std::function<void()> fn);
    void AddStep(Step step);
    // Moves the play head within the current loop to `to`, driving the steps on the way.
    void MoveHead(double to);
    void Rewind();
    double Snap(double head) const;

    std::vector<Step> steps_; // by time, then by the order they were added
    double lastAppend_ = 0;
    std::int64_t loopShown_ = -1;
    double head_ = -1; // before the first step
};

} // namespace tween

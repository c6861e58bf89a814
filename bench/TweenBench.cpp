#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kDuration = 1.5;
const Vec3 kTo{4, 10, 0};

std::vector<Transform*> MakeTransforms(Engine& e, int n) {
    std::vector<Transform*> out;
    for (int i = 0; i < n; ++i) out.push_back(&e.CreateObject("o")->transform());
    return out;
}

// The easings measured, written out by hand for the plain loop (a polynomial, a
// trigonometric, an overshooting and an exponential one).
struct OutQuad {
    static constexpr tween::Easing kEasing = tween::Easing::OutQuad;
    float operator()(float t) const { return 1 - (1 - t) * (1 - t); }
};
struct InOutSine {
    static constexpr tween::Easing kEasing = tween::Easing::InOutSine;
    float operator()(float t) const { return -(std::cos(3.14159265f * t) - 1) / 2; }
};
struct OutBack {
    static constexpr tween::Easing kEasing = tween::Easing::OutBack;
    float operator()(float t) const {
        float u = t - 1;
        return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
    }
};
struct OutElastic {
    static constexpr tween::Easing kEasing = tween::Easing::OutElastic;
    float operator()(float t) const {
        if (t <= 0) return 0;
        if (t >= 1) return 1;
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * 3.14159265f / 3)) + 1;
    }
};

// The tween manager's frame over n endless yoyo moves of one easing: the cost per running
// tween, without the rest of the engine's frame.
template <class Ease>
void BM_TweenFrame(benchmark::State& state, Ease) {
    Log::SetSink(nullptr);
    Engine e;
    const int n = static_cast<int>(state.range(0));
    for (Transform* t : MakeTransforms(e, n))
        tween::LocalMove(*t, kTo, static_cast<float>(kDuration)).Ease(Ease::kEasing).Loops(-1, tween::LoopMode::Yoyo);
    tween::Manager& m = tween::Manager::For(e);
    m.Update(kFrame);
    for (auto _ : state) m.Update(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}

// The same moves as a plain loop: time, yoyo, the easing and the write.
struct PlainMove {
    Transform* t;
    Vec3 from;
    double elapsed;
};

// One frame of the plain loop, apart so that a profile shows it beside Manager::Update.
template <class Ease>
[[gnu::noinline]] void PlainFrame(std::vector<PlainMove>& moves, Ease ease) {
    for (PlainMove& mv : moves) {
        mv.elapsed += kFrame;
        double loop = std::floor(mv.elapsed / kDuration);
        double t = (mv.elapsed - loop * kDuration) / kDuration;
        if (static_cast<long long>(loop) & 1) t = 1 - t;
        mv.t->SetLocalPosition(mv.from + (kTo - mv.from) * ease(static_cast<float>(t)));
    }
}

template <class Ease>
void BM_PlainEasingLoop(benchmark::State& state, Ease ease) {
    Log::SetSink(nullptr);
    Engine e;
    const int n = static_cast<int>(state.range(0));
    std::vector<PlainMove> moves;
    for (Transform* t : MakeTransforms(e, n)) moves.push_back({t, t->localPosition(), kFrame});
    for (auto _ : state) {
        PlainFrame(moves, ease);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK_CAPTURE(BM_TweenFrame, OutQuad, OutQuad{})->Arg(230)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(BM_PlainEasingLoop, OutQuad, OutQuad{})->Arg(230)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(BM_TweenFrame, InOutSine, InOutSine{})->Arg(230)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(BM_PlainEasingLoop, InOutSine, InOutSine{})->Arg(230)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(BM_TweenFrame, OutBack, OutBack{})->Arg(230)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(BM_PlainEasingLoop, OutBack, OutBack{})->Arg(230)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(BM_TweenFrame, OutElastic, OutElastic{})->Arg(230)->Arg(2000)->Arg(20000);
BENCHMARK_CAPTURE(BM_PlainEasingLoop, OutElastic, OutElastic{})->Arg(230)->Arg(2000)->Arg(20000);

// The same pair on bare floats: value tweens through their get and set calls against a loop
// writing an array, so the write costs nothing next to the tween's own work.
void BM_TweenFrameOnFloats(benchmark::State& state) {
    Log::SetSink(nullptr);
    Engine e;
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(n, 0.0f);
    for (float& v : values)
        tween::Value([&v] { return v; }, [&v](float x) { v = x; }, 10, static_cast<float>(kDuration))
            .Loops(-1, tween::LoopMode::Yoyo);
    tween::Manager& m = tween::Manager::For(e);
    m.Update(kFrame);
    for (auto _ : state) m.Update(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
}

struct PlainValue {
    float from;
    double elapsed;
};

[[gnu::noinline]] void PlainFloatFrame(std::vector<PlainValue>& runs, std::vector<float>& values) {
    for (std::size_t i = 0; i < runs.size(); ++i) {
        PlainValue& r = runs[i];
        r.elapsed += kFrame;
        double loop = std::floor(r.elapsed / kDuration);
        double t = (r.elapsed - loop * kDuration) / kDuration;
        if (static_cast<long long>(loop) & 1) t = 1 - t;
        values[i] = r.from + (10 - r.from) * OutQuad{}(static_cast<float>(t));
    }
}

void BM_PlainEasingLoopOnFloats(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<float> values(n, 0.0f);
    std::vector<PlainValue> runs(n, PlainValue{0, kFrame});
    for (auto _ : state) {
        PlainFloatFrame(runs, values);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
}

BENCHMARK(BM_TweenFrameOnFloats)->Arg(230)->Arg(2000)->Arg(20000);
BENCHMARK(BM_PlainEasingLoopOnFloats)->Arg(230)->Arg(2000)->Arg(20000);

// One frame with 2,000 running tweens of mixed kinds (endless, so none ends while measured).
void BM_FrameWith2000Tweens(benchmark::State& state) {
    Log::SetSink(nullptr);
    Engine e;
    for (int i = 0; i < 2000; ++i) {
        Transform& t = e.CreateObject("o")->transform();
        float f = static_cast<float>(i);
        switch (i % 4) {
        case 0: tween::Move(t, {f, 10, 0}, 2).Loops(-1, tween::LoopMode::Yoyo); break;
        case 1: tween::Scale(t, 2.0f, 1.5f).Ease(tween::Easing::OutBack).Loops(-1, tween::LoopMode::Yoyo); break;
        case 2: tween::Rotate(t, {0, 0, 90}, 1).Ease(tween::Easing::InOutSine).Loops(-1, tween::LoopMode::Restart); break;
        default:
            tween::Path(t, {{f, 5, 0}, {f + 3, 0, 2}, {f, -5, 0}}, 3).Ease(tween::Easing::Linear).Loops(-1);
            break;
        }
    }
    e.Step(kFrame);
    for (auto _ : state) e.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameWith2000Tweens);

} // namespace

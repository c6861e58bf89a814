#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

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
    e.Step(1.0 / 60);
    for (auto _ : state) e.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FrameWith2000Tweens);

} // namespace

/*
 * Measures two costs of the engine's step: calling the per-frame and physics callbacks of many
 * behaviours, and starting and resuming coroutine routines. Each benchmark builds its own Engine
 * and takes one step before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

using namespace engine;

namespace {

// The callbacks do a single addition each, so the time measured is mostly the engine's calling of
// them.
struct Busy : Behaviour {
    float x = 0;
    void OnFrame() override { x += 1; }
    void OnPhysicsStep() override { x -= 0.5f; }
};

// One frame (with one physics step) over N active behaviours.
void BM_FrameWithBehaviours(benchmark::State& state) {
    Log::SetSink(nullptr);
    Engine e;
    for (int i = 0; i < state.range(0); ++i) e.CreateObject("o")->AddComponent<Busy>();
    e.Step(0.02);
    for (auto _ : state) e.Step(0.02);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000);

struct Waiter : Behaviour {
    Routine Run() {
        co_await NextFrame{};
        co_await Wait{0.01};
    }
};

// Starting 10,000 routines and resuming each of them twice.
void BM_StartAndResumeRoutines(benchmark::State& state) {
    Log::SetSink(nullptr);
    Engine e;
    auto* w = e.CreateObject("w")->AddComponent<Waiter>();
    e.Step(0.02);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) w->StartRoutine(w->Run());
        // The first step ends NextFrame; the second, 0.02 long, outlasts the 0.01 wait, so
        // routines don't pile up between iterations.
        e.Step(0.02);
        e.Step(0.02);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StartAndResumeRoutines);

} // namespace

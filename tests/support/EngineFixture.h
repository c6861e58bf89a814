#pragma once
// Shared helpers for tests that drive the engine frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Settings.h"

// Development keys and switches exist only in builds that allow development mode (Debug).
#define SKIP_WITHOUT_DEVELOPMENT_MODE()                                                             \
    if (!services::kDevelopmentAllowed) GTEST_SKIP() << "needs development mode, which only Debug builds allow"

namespace testing_support {

constexpr double kFrame = 1.0 / 60.0;

// The data folder of the source tree (scene files, records, settings).
inline std::filesystem::path ShippedDataDir() { return std::filesystem::path(HO_SOURCE_DIR) / "data"; }

// Whether recorders still write to their journals and run their hooks. Journals and hooks
// belong to the test body; the engine's own teardown comes after it and is not recorded.
inline bool& JournalsOpen() {
    static bool open = true;
    return open;
}

// A fresh engine with in-memory preferences and captured log lines.
class EngineTest : public ::testing::Test {
protected:
    EngineTest() {
        JournalsOpen() = true;
        engine::Log::SetSink(nullptr);
        engine::Log::StartCapture();
        engine::Prefs::Open(std::make_unique<engine::MemoryPrefsBackend>());
    }
    ~EngineTest() override {
        JournalsOpen() = false;
        engine::Log::StopCapture();
        engine::Log::UseStderr();
    }

    void Frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) e.Step(dt);
    }
    // Runs frames until `seconds` of real time have passed.
    void Seconds(double seconds, double dt = kFrame) { e.Run(seconds, dt); }
    // A finger tap at a screen point: pressed in one frame, released in the next.
    void Tap(engine::Vec2 screen) {
        e.device().SetMouse(screen, true);
        e.Step(kFrame);
        e.device().SetMouse(screen, false);
        e.Step(kFrame);
    }

    // Runs `fn` once, in `phase` of the next frame that has that phase.
    void OnceIn(engine::Phase phase, std::function<void()> fn) {
        auto pending = std::make_shared<std::function<void()>>(std::move(fn));
        e.AddHook(phase, [pending] {
            if (!*pending) return;
            auto run = std::move(*pending);
            *pending = nullptr;
            run();
        });
    }

    // A camera tagged "MainCamera" at the origin looking at the map.
    engine::Camera* MakeCamera(float orthoSize = 5) {
        auto* o = e.CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({0, 0, -10});
        auto* cam = o->AddComponent<engine::Camera>();
        cam->orthographicSize = orthoSize;
        return cam;
    }

    // An interface object of `size` at `at` from its anchor, pivoted at `pivot`.
    engine::Object* MakeRectObject(const std::string& name, engine::Object* parent, engine::Vec2 size,
                                   engine::Vec2 at = {}, engine::Vec2 pivot = {0.5f, 0.5f}) {
        auto* o = e.CreateObject(name, parent);
        auto& rt = o->MakeRect();
        rt.SetSizeDelta(size);
        rt.SetPivot(pivot);
        rt.SetAnchoredPosition(at);
        return o;
    }

    engine::Engine e;
};

// A behaviour that writes each callback it gets to a shared journal.
class Recorder : public engine::Behaviour {
public:
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    std::function<void(Recorder&)> onCreate, onEnable, onFirstFrame, onFrame, onDisable, onDestroyed;

    void OnCreate() override { Note("create", onCreate); }
    void OnEnable() override { Note("enable", onEnable); }
    void OnFirstFrame() override { Note("first", onFirstFrame); }
    void OnFrame() override { Note("frame", onFrame); }
    void OnLateFrame() override { Note("late"); }
    void OnPhysicsStep() override { Note("physics"); }
    void OnDisable() override { Note("disable", onDisable); }
    void OnDestroyed() override { Note("destroyed", onDestroyed); }

    void Note(const std::string& what, const std::function<void(Recorder&)>& hook = {}) {
        if (!JournalsOpen()) return;
        if (journal_) journal_->push_back(label_ + ":" + what);
        if (hook) hook(*this);
    }
    int Count(const std::string& what) const {
        int n = 0;
        if (journal_)
            for (auto& s : *journal_)
                if (s == label_ + ":" + what) ++n;
        return n;
    }

private:
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
};

} // namespace testing_support

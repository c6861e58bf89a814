#pragma once
// A simulated player: plays the running game through the input a person has. It taps
// hidden items at their screen positions, drags the map toward the nearest unfound item
// when none is in view, and taps buttons that block the map.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"

namespace app {

class SimulatedPlayer {
public:
    // `say` receives one line for each moment a player would notice.
    SimulatedPlayer(engine::Engine& engine, std::function<void(const std::string&)> say);

    // Sets the device input for the next frame; call before each Engine::Step.
    void BeforeFrame();
    // Looks at what the frame did; call after each Engine::Step.
    void AfterFrame();

    // Set once the player cannot go on; says why.
    const std::optional<std::string>& stopped() const { return stopped_; }

    struct Progress {
        int scene = -1;
        int found = 0;
        int total = 0;
        int areasOpen = 0;
        int diamonds = 0;
        int magnifiers = 0;
        int compasses = 0;
    };
    Progress progress() const;

private:
    enum class Action { None, Tap, Drag };
    void StartTap(engine::Vec2 screen);
    bool StartDragToward(engine::Vec3 world);
    bool TapBlockingButton();
    void PlayMap();
    std::optional<engine::Vec2> FreeScreenPoint() const;
    void Stop(std::string why);

    engine::Engine& e_;
    std::function<void(const std::string&)> say_;
    std::optional<std::string> stopped_;

    Action action_ = Action::None;
    int actionFrame_ = 0;
    engine::Vec2 pointer_;
    engine::Vec2 dragStep_;
    int dragFrames_ = 0;
    int cooldown_ = 0;

    // What has been said already.
    int lastScene_ = -1;
    int lastFound_ = -1;
    int lastAreas_ = -1;
    std::vector<std::string> panelsShown_;
    double lastProgressTime_ = 0;
    double blockedSince_ = -1;
    double sceneEnteredAt_ = -1;
    int failedDrags_ = 0;
};

} // namespace app

#pragma once
// A simulated player: plays the running game through the input a person has (taps, drags and
// pinches on what it sees). What it can do is a list of small skills (app/lib/skills), asked in
// priority order whenever its hands are free.
#include <functional>
#include <optional>
#include <string>

#include "app/lib/Gestures.h"
#include "app/lib/Moments.h"
#include "app/lib/Skill.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneIndex.h"

namespace app {

class SimulatedPlayer {
public:
    using Progress = app::Progress;

    // The skills the main job plays with, highest priority first.
    static Skills DefaultSkills();

    // `say` receives one line for each moment a player would notice.
    SimulatedPlayer(engine::Engine& engine, std::function<void(const std::string&)> say,
                    Skills skills = DefaultSkills());

    // Sets the device input for the next frame; call before each Engine::Step.
    void BeforeFrame();
    // Looks at what the frame did; call after each Engine::Step.
    void AfterFrame();

    // Set once the player cannot go on; says why.
    const std::optional<std::string>& stopped() const { return stopped_; }

    Progress progress() const;

private:
    void Stop(std::string why);

    engine::Engine& e_;
    // The components of the scene by type, shared by the skills; walked again when the
    // hierarchy changed.
    engine::SceneIndex index_;
    Moments moments_;
    Skills skills_;
    Hands hands_;
    std::optional<std::string> stopped_;
};

} // namespace app

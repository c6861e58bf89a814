#pragma once
// What the simulated player sees of the running game in one frame, and the questions it asks
// of it: where a tap would land, which items are left, what its purse holds.
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/SceneIndex.h"

namespace engine {
class Button;
class Camera;
} // namespace engine

namespace game {
class GameManager;
class TapAndCollectItems;
} // namespace game

namespace app {

// The tools and diamonds the save holds.
struct Purse {
    int diamonds = 0;
    int magnifiers = 0;
    int compasses = 0;
    static Purse Stored();
    bool operator==(const Purse&) const = default;
};

struct Progress {
    int scene = -1;
    int found = 0;
    int total = 0;
    int areasOpen = 0;
    int diamonds = 0;
    int magnifiers = 0;
    int compasses = 0;
    // The player's own tally.
    int videosWatched = 0;
    int rewardsGranted = 0;
    int mapsFinished = 0;
};

class Sight {
public:
    // `index`: the player's index of the scene, refreshed before the frame's questions.
    Sight(engine::Engine& engine, const engine::SceneIndex& index);

    engine::Engine& engine;
    // What the skills look up by type (instead of walking the hierarchy each time).
    const engine::SceneIndex& index;
    int scene;
    double now;
    game::GameManager* map;  // none outside a map
    engine::Camera* camera;  // the main camera, if any

    // The items not found yet, nearest to the camera first (empty outside a map).
    const std::vector<game::TapAndCollectItems*>& UnfoundNearestFirst() const;
    // Where a tap on `item` aims, in the world.
    static engine::Vec3 TapPoint(const game::TapAndCollectItems& item);

    // The screen point of the button's centre, when a press there reaches it (no interface
    // element in front, interactable and enabled).
    std::optional<engine::Vec2> Reachable(const engine::Button& button) const;
    // The screen point of `world`, when it is in view and a press there reaches `target` or
    // one of its children (nothing of the interface or the map in front).
    std::optional<engine::Vec2> Reachable(const engine::Object& target, engine::Vec3 world) const;
    // The front-most button a press would reach.
    std::optional<engine::Vec2> FrontButton() const;
    // A point on the map that neither an interface element, an item nor anything else a press
    // sets off (a scenery piece, a house, a free-video house, a character) takes: where a drag may start.
    std::optional<engine::Vec2> FreeScreenPoint() const;

    // Counts for the moments and the summary; outside a map, what the save holds for the map
    // last entered.
    Progress ReadProgress() const;

private:
    mutable std::optional<std::vector<game::TapAndCollectItems*>> unfound_;
};

} // namespace app

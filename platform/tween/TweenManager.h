#pragma once
// Runs the tweens of one engine. It is made the first time a tween is started on that
// engine and advances them in the engine's tween phase by the frame's game time.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace engine {
class Engine;
}

namespace tween {

class Manager {
public:
    explicit Manager(engine::Engine& engine) : engine_(&engine) {}
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // The manager of `engine`, made and hooked into its frame on first use. It lives as
    // long as the engine does.
    static Manager& For(engine::Engine& engine);
    // The manager of `engine` if it has one yet.
    static Manager* Find(engine::Engine& engine);

    template <class T>
    T& Add(std::shared_ptr<T> tween) {
        T& ref = *tween;
        Insert(std::move(tween));
        return ref;
    }

    // Kills every tween found by `key` (see Tween::Target and Tween::Id).
    void Kill(const void* key, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const void* key) const;
    // Tweens waiting or running (not sequence steps).
    std::size_t ActiveCount() const;

    // Advances every tween by `dt` seconds of game time (the engine calls it every frame).
    // Tweens started while it runs are first advanced on the next call.
    void Update(double dt);

    // Takes a tween that has not started out of the running list (it becomes a step of a
    // sequence); null if it is not here.
    std::shared_ptr<Tween> Release(Tween& tween);

    engine::Engine& engine() const { return *engine_; }

private:
    friend class Tween;
    void Insert(std::shared_ptr<Tween> tween);
    void Sweep();

    engine::Engine* engine_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    int updating_ = 0;
    bool ended_ = false; // a tween may have ended: the next sweep has work
};

} // namespace tween

#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"

namespace tween {

namespace {

// One manager per live engine. The engine's hook owns the manager, so it goes with the
// engine; an expired entry means that engine is gone (its address may be reused).
struct Entry {
    engine::Engine* engine;
    std::weak_ptr<Manager> manager;
};

std::vector<Entry>& Registry() {
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

Manager* Manager::Find(engine::Engine& engine) {
    auto& entries = Registry();
    std::erase_if(entries, [](const Entry& e) { return e.manager.expired(); });
    for (auto& e : entries)
        if (e.engine == &engine)
            if (auto m = e.manager.lock()) return m.get();
    return nullptr;
}

Manager& Manager::For(engine::Engine& engine) {
    if (Manager* m = Find(engine)) return *m;
    auto& entries = Registry();
    auto m = std::make_shared<Manager>(engine);
    engine.AddHook(engine::Phase::Tweens, [m] { m->Update(m->engine_->deltaTime()); });
    entries.push_back({&engine, m});
    return *m;
}

void Manager::Insert(std::shared_ptr<Tween> tween) {
    tween->manager_ = this;
    tweens_.push_back(std::move(tween));
}

std::shared_ptr<Tween> Manager::Release(Tween& tween) {
    for (auto it = tweens_.rbegin(); it != tweens_.rend(); ++it) {
        if (it->get() != &tween) continue;
        auto owned = std::move(*it);
        if (updating_)
            ended_ = true; // the empty slot goes in the sweep
        else
            tweens_.erase(std::next(it).base());
        return owned;
    }
    return nullptr;
}

void Manager::Kill(const void* key, bool complete) {
    if (!key) return;
    std::vector<std::shared_ptr<Tween>> found;
    for (const auto& t : tweens_)
        if (t) t->CollectByKey(key, found);
    for (auto& t : found) t->Kill(complete); // completions may start or kill others
}

void Manager::KillAll(bool complete) {
    std::vector<std::shared_ptr<Tween>> found;
    for (const auto& t : tweens_)
        if (t && t->IsActive()) found.push_back(t);
    for (auto& t : found) t->Kill(complete);
}

bool Manager::IsTweening(const void* key) const {
    if (!key) return false;
    std::vector<std::shared_ptr<Tween>> found;
    for (const auto& t : tweens_) {
        if (t) t->CollectByKey(key, found);
        if (!found.empty()) return true;
    }
    return false;
}

std::size_t Manager::ActiveCount() const {
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (t && t->IsActive()) ++n;
    return n;
}

void Manager::Update(double dt) {
    if (dt > 0) {
        ++updating_;
        std::size_t n = tweens_.size(); // tweens added from callbacks wait for the next frame
        // No entry is dropped while this runs (Sweep waits, Release leaves an empty slot),
        // so a plain pointer stays valid through the tween's callbacks.
        for (std::size_t i = 0; i < n; ++i) {
            Tween* t = tweens_[i].get();
            if (!t || !t->IsActive()) {
                ended_ = true;
                continue;
            }
            t->Advance(dt);
            if (t->finished_ || t->killed_) ended_ = true;
        }
        --updating_;
    } else {
        ended_ = true; // paused: still drop what was killed or orphaned
    }
    if (!updating_ && ended_) Sweep();
}

void Manager::Sweep() {
    ended_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t || !t->IsActive(); });
}

} // namespace tween

#pragma once
// Weak handles to objects and components. A Ref reads as empty once its target
// is destroyed or its scene unloaded; never keep a raw pointer across a frame.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Engine;

struct LifeToken {
    bool alive = true;
};

// Where an object or component is in its life. Alive, then Marked once it (or an object it sits
// in) is to be destroyed: it gets only teardown callbacks from then on. Dead once torn down:
// every Ref reads empty and the memory goes soon after. The engine moves it along
// (Lifecycle.cpp); only a move out of a destroyed parent takes Marked back to Alive.
enum class LifeState : std::uint8_t { Alive, Marked, Dead };

// Base of everything a Ref can point at.
class Lifetime {
public:
    Lifetime() : life_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) : life_(std::make_shared<LifeToken>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& LifeHandle() const { return life_; }
    bool IsAlive() const { return life_->alive; }
    LifeState lifeState() const { return state_; }

private:
    friend class Engine;
    void SetLifeState(LifeState s) {
        state_ = s;
        if (s == LifeState::Dead) life_->alive = false;
    }

    std::shared_ptr<LifeToken> life_;
    LifeState state_ = LifeState::Alive;
    bool destroyRequested_ = false; // destroyed itself, not only as part of a destroyed object
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) { Reset(other.Get()); }

    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (target)
            life_ = static_cast<const Lifetime*>(target)->LifeHandle();
        else
            life_.reset();
    }

    T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

} // namespace engine

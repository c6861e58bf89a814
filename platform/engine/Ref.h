#pragma once
// Weak handles to objects and components. A Ref reads as empty once its target
// is destroyed or its scene unloaded; never keep a raw pointer across a frame.
#include <memory>
#include <type_traits>

namespace engine {

class Engine;

struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Lifetime {
public:
    Lifetime() : life_(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) : life_(std::make_shared<LifeToken>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& LifeHandle() const { return life_; }
    bool IsAlive() const { return life_->alive; }

protected:
    friend class Engine;
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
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

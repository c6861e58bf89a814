#pragma once
// Multicast events: handlers run in subscription order; raising one with no
// handler does nothing; the handler list is copied when raised: handlers added
// or removed while it runs take effect from the next raise.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
    void Unsubscribe() {
        if (unsubscribe_) std::exchange(unsubscribe_, nullptr)();
    }
    explicit operator bool() const { return static_cast<bool>(unsubscribe_); }

private:
    std::function<void()> unsubscribe_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : handlers_(std::make_shared<List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Subscription Subscribe(Handler handler) {
        auto id = ++handlers_->nextId;
        handlers_->items.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<List> weak = handlers_;
        return Subscription([weak, id] {
            if (auto list = weak.lock()) list->Remove(id);
        });
    }
    // Subscribes until `owner` (any object with a life handle) is gone.
    template <class Owner>
    Subscription Subscribe(Owner* owner, Handler handler) {
        auto token = owner->LifeHandle();
        return Subscribe([token, h = std::move(handler)](Args... args) {
            if (token->alive) h(args...);
        });
    }

    void Raise(Args... args) const {
        auto snapshot = handlers_->items;
        for (auto& item : snapshot) (*item.handler)(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() { handlers_->items.clear(); }
    bool HasHandlers() const { return !handlers_->items.empty(); }
    std::size_t Count() const { return handlers_->items.size(); }

private:
    struct Item {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct List {
        std::vector<Item> items;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) {
            for (auto it = items.begin(); it != items.end(); ++it)
                if (it->id == id) { items.erase(it); return; }
        }
    };
    std::shared_ptr<List> handlers_;
};

} // namespace engine

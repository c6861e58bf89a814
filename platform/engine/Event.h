#pragma once
// Multicast events: handlers run in subscription order; raising one with no
// handler does nothing; the handler list is copied when raised: handlers added
// or removed while it runs take effect from the next raise. A handler subscribed with an
// owner lasts as long as the owner and needs no handle.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/Ref.h"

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

    Subscription Subscribe(Handler handler) { return Add(std::move(handler), nullptr); }
    // Subscribes until `owner` (any object with a life handle) is gone: from then on the
    // handler is skipped, and its entry is dropped at a later raise or subscription.
    template <class Owner>
    Subscription Subscribe(Owner* owner, Handler handler) {
        return Add(std::move(handler), owner->LifeHandle());
    }

    void Raise(Args... args) const {
        auto snapshot = handlers_->items;
        for (auto& item : snapshot)
            if (item.Live()) (*item.handler)(args...);
        handlers_->DropGoneOwners();
    }
    void operator()(Args... args) const { Raise(args...); }

    void Clear() { handlers_->items.clear(); }
    // The handlers a raise would run (not those of owners that are gone).
    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& item : handlers_->items) n += item.Live() ? 1 : 0;
        return n;
    }
    bool HasHandlers() const { return Count() > 0; }

private:
    struct Item {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
        std::shared_ptr<LifeToken> owner; // null: subscribed without an owner
        bool Live() const { return !owner || owner->alive; }
    };
    struct List {
        std::vector<Item> items;
        std::uint64_t nextId = 0;
        std::size_t dropAt = 16; // a subscription drops the gone owners' entries once the list is this long
        void Remove(std::uint64_t id) {
            for (auto it = items.begin(); it != items.end(); ++it)
                if (it->id == id) { items.erase(it); return; }
        }
        void DropGoneOwners() {
            for (const auto& item : items)
                if (!item.Live()) {
                    std::erase_if(items, [](const Item& i) { return !i.Live(); });
                    break;
                }
            dropAt = items.size() < 8 ? 16 : 2 * items.size();
        }
    };
    Subscription Add(Handler handler, std::shared_ptr<LifeToken> owner) {
        if (handlers_->items.size() >= handlers_->dropAt) handlers_->DropGoneOwners();
        auto id = ++handlers_->nextId;
        handlers_->items.push_back({id, std::make_shared<Handler>(std::move(handler)), std::move(owner)});
        std::weak_ptr<List> weak = handlers_;
        return Subscription([weak, id] {
            if (auto list = weak.lock()) list->Remove(id);
        });
    }
    std::shared_ptr<List> handlers_;
};

} // namespace engine

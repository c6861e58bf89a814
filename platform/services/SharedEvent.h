/*
 * Keeps the handlers in a separately allocated list that the event owns and each removal closure
 * only observes, so a subscription may outlive its event. Subscribing, removing, counting and
 * raising meet at the mutex inside that list. A raise shares the handler objects with the list,
 * which keeps a handler alive while it runs even if it is removed meanwhile.
 */
#pragma once
// A multicast event that may be subscribed to and raised from any thread.
// Handlers run on the raising thread, in subscription order, outside the lock;
// the handler list is copied when raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/Event.h"

namespace services {

template <class... Args>
class SharedEvent {
public:
    using Handler = std::function<void(Args...)>;

    SharedEvent() : list_(std::make_shared<List>()) {}
    SharedEvent(const SharedEvent&) = delete;
    SharedEvent& operator=(const SharedEvent&) = delete;

    engine::Subscription Subscribe(Handler handler) {
        std::lock_guard lock(list_->mutex);
        // Ids start at 1 and are not reused, so a late removal cannot hit a newer handler.
        auto id = ++list_->nextId;
        list_->items.push_back({id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<List> weak = list_;
        return engine::Subscription([weak, id] {
            if (auto list = weak.lock()) list->Remove(id);
        });
    }

    void Raise(Args... args) const {
        // A handler removed after this copy still runs in this raise; one added after it waits for
        // the next.
        std::vector<Item> snapshot;
        {
            std::lock_guard lock(list_->mutex);
            snapshot = list_->items;
        }
        // The arguments are passed on without moving, since the next handler needs the same
        // values.
        for (auto& item : snapshot) (*item.handler)(args...);
    }

    bool HasHandlers() const {
        std::lock_guard lock(list_->mutex);
        return !list_->items.empty();
    }
    std::size_t Count() const {
        std::lock_guard lock(list_->mutex);
        return list_->items.size();
    }

private:
    struct Item {
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    struct List {
        std::mutex mutex;
        std::vector<Item> items;
        std::uint64_t nextId = 0;
        void Remove(std::uint64_t id) {
            std::lock_guard lock(mutex);
            for (auto it = items.begin(); it != items.end(); ++it)
                if (it->id == id) { items.erase(it); return; }
        }
    };
    std::shared_ptr<List> list_;
};

} // namespace services

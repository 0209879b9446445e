#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "util/Subscription.h"

namespace lumo {

// One kind of event and the handlers that want it, called in the order they subscribed. Raising
// allocates nothing: each handler is stored once and called in place. A handler may subscribe or
// drop handlers (itself included) and clear the channel while it runs: a dropped handler is not
// called any more, a new one is called from the next Raise on. The channel must outlive a Raise
// that is running on it.
template <class T>
class EventChannel {
public:
    using Handler = std::function<void(const T&)>;

    EventChannel() : list_(std::make_shared<List>()) {}
    EventChannel(const EventChannel&) = delete;
    EventChannel& operator=(const EventChannel&) = delete;

    // The handler stays on while the returned subscription is held. An empty handler is not added.
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!handler) return {};
        List& l = *list_;
        l.entries.push_back(std::make_unique<Entry>(Entry{++l.lastId, std::move(handler)}));
        return Subscription(std::weak_ptr<Subscription::Source>(list_), l.lastId);
    }

    void Raise(const T& event) {
        List& l = *list_;
        if (l.entries.empty()) return;
        ++l.depth;
        // Only the handlers present now; entries are boxed, so one that subscribes (and grows the
        // list) does not move the handler that is running.
        const size_t n = l.entries.size();
        for (size_t i = 0; i < n; ++i) {
            Entry* e = l.entries[i].get();
            if (e->id != 0) e->handler(event);
        }
        if (--l.depth == 0 && l.dropped) l.Compact();
    }

    // Drops every handler; their subscriptions then hold nothing.
    void Clear() {
        for (auto& e : list_->entries) e->id = 0;
        list_->dropped = true;
        if (list_->depth == 0) list_->Compact();
    }

    // Handlers that would be called.
    size_t size() const {
        return size_t(std::count_if(list_->entries.begin(), list_->entries.end(),
                                    [](const std::unique_ptr<Entry>& e) { return e->id != 0; }));
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        uint64_t id;  // 0: dropped, erased once no Raise runs
        Handler handler;
    };
    struct List final : Subscription::Source {
        std::vector<std::unique_ptr<Entry>> entries;
        uint64_t lastId = 0;
        int depth = 0;  // Raise calls running
        bool dropped = false;

        void Unsubscribe(uint64_t id) override {
            for (auto& e : entries)
                if (e->id == id) {
                    e->id = 0;
                    dropped = true;
                }
            if (depth == 0) Compact();
        }
        void Compact() {
            std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
            dropped = false;
        }
    };

    std::shared_ptr<List> list_;
};

}  // namespace lumo

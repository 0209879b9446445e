#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/ObjectId.h"
#include "platform/ObjectRegistry.h"

namespace lumo {

// A list of handlers called in the order they were added. A handler may belong to an object
// (a component, a game object): once that object is destroyed the handler is dropped, so a static
// event never calls into a removed component. Handlers may add or remove handlers while the event
// runs: a removed one is not called any more, an added one runs from the next Invoke on.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove (0 for an empty handler, which is not added).
    uint64_t Add(Handler handler, ObjectId owner = {}) {
        if (!handler) return 0;
        entries_.push_back(Entry{++lastId_, owner, std::move(handler)});
        return lastId_;
    }
    uint64_t Add(Handler handler, const Object* owner) {
        return Add(std::move(handler), owner ? owner->id() : ObjectId{});
    }
    void Remove(uint64_t id) {
        for (auto& e : entries_)
            if (e.id == id) e.id = 0;  // erased after the running Invoke, if any
        if (depth_ == 0) Compact();
    }
    void Clear() {
        for (auto& e : entries_) e.id = 0;
        if (depth_ == 0) Compact();
    }

    void Invoke(Args... args) {
        ++depth_;
        // Only the handlers present now: an index bound, since handlers may append.
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].id == 0) continue;
            if (Gone(entries_[i].owner)) {
                entries_[i].id = 0;
                continue;
            }
            // A copy: the handler may remove itself or grow the list while it runs.
            Handler h = entries_[i].handler;
            h(args...);
        }
        if (--depth_ == 0) Compact();
    }

    // Handlers that would still run (live owner, not removed).
    size_t size() const {
        size_t n = 0;
        for (auto& e : entries_) n += e.id != 0 && !Gone(e.owner);
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Handler handler;
    };
    static bool Gone(ObjectId owner) {
        if (owner.IsNone()) return false;
        Object* o = ObjectRegistry::Resolve(owner);
        return !o || o->IsDestroyed();
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> entries_;
    uint64_t lastId_ = 0;
    int depth_ = 0;
};

}  // namespace lumo

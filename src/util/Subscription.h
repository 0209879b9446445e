#pragma once
#include <cstdint>
#include <memory>

namespace lumo {

// A handler's place on an event channel, held by whoever subscribed. Dropping it (destroying,
// Reset, or moving another over it) takes the handler off. It may outlive its channel, and a
// channel's Clear: then it holds nothing and dropping it does nothing.
class Subscription {
public:
    // What a subscription points back to: the channel's list of handlers.
    class Source {
    public:
        virtual void Unsubscribe(uint64_t id) = 0;

    protected:
        ~Source() = default;
    };

    Subscription() = default;
    Subscription(std::weak_ptr<Source> source, uint64_t id) : source_(std::move(source)), id_(id) {}
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Takes the handler off now (nothing when it is already off).
    void Reset();
    // Whether this still names a handler of a live channel (it may have been cleared since).
    bool empty() const { return id_ == 0 || source_.expired(); }

private:
    std::weak_ptr<Source> source_;
    uint64_t id_ = 0;
};

}  // namespace lumo

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "util/EventChannel.h"

// Every allocation of this test program is counted, so a test can show that a stretch of code
// allocates nothing.
namespace {
long long gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The other forms too, so nothing this program frees was allocated by another allocator (the
// library's temporary buffers use the nothrow form).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace lumo::test {
namespace {

struct Hit {
    int value;
};

TEST(EventChannelTest, HandlersRunInSubscriptionOrderWhileTheirSubscriptionIsHeld) {
    EventChannel<Hit> channel;
    std::vector<std::string> calls;
    Subscription a = channel.Subscribe([&](const Hit& h) { calls.push_back("a" + std::to_string(h.value)); });
    Subscription b = channel.Subscribe([&](const Hit& h) { calls.push_back("b" + std::to_string(h.value)); });
    Subscription none = channel.Subscribe(nullptr);
    EXPECT_TRUE(none.empty()) << "an empty handler is not added";
    channel.Raise({1});

    // Moved, the handler stays on; the moved-from subscription holds nothing.
    Subscription moved = std::move(a);
    EXPECT_TRUE(a.empty());
    a.Reset();
    channel.Raise({2});

    moved.Reset();
    moved.Reset();  // twice is harmless
    channel.Raise({3});
    {
        Subscription scoped =
            channel.Subscribe([&](const Hit& h) { calls.push_back("c" + std::to_string(h.value)); });
        channel.Raise({4});
    }
    channel.Raise({5});
    // Moving one subscription over another drops the handler it held.
    b = channel.Subscribe([&](const Hit& h) { calls.push_back("d" + std::to_string(h.value)); });
    channel.Raise({6});
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "b2", "b3", "b4", "c4", "b5", "d6"}));
    EXPECT_EQ(channel.size(), 1u);
}

// Handlers whose captures are too big for std::function's inline buffer: a copy per handler or per
// raise would allocate.
TEST(EventChannelTest, RaisingAllocatesNothing) {
    EventChannel<Hit> channel;
    std::array<long long, 16> big{};
    long long sum = 0;
    std::vector<Subscription> held;
    for (int i = 0; i < 4; ++i)
        held.push_back(channel.Subscribe([big, &sum](const Hit& h) { sum += h.value + big[0]; }));
    const long long before = gAllocations;
    for (int i = 0; i < 100; ++i) channel.Raise({1});
    EXPECT_EQ(gAllocations - before, 0);
    EXPECT_EQ(sum, 400) << "every handler ran every time";
    // The counter sees allocations: a copy of such a handler allocates.
    const long long beforeCopy = gAllocations;
    std::function<void(const Hit&)> copy = [big, &sum](const Hit& h) { sum += h.value + big[0]; };
    EXPECT_GT(gAllocations - beforeCopy, 0);
}

TEST(EventChannelTest, ChangesMadeByAHandlerWhileTheEventRuns) {
    struct Case {
        const char* name;
        // What the first handler does on the first raise; handlers: first, second, third.
        void (*change)(EventChannel<Hit>&, Subscription& first, Subscription& second, Subscription& added,
                       std::vector<std::string>& calls);
        std::vector<std::string> expected;  // over two raises
    };
    const Case cases[] = {
        {"drops itself",
         [](EventChannel<Hit>&, Subscription& first, Subscription&, Subscription&,
            std::vector<std::string>&) { first.Reset(); },
         {"first1", "second1", "third1", "second2", "third2"}},
        {"drops a later one",
         [](EventChannel<Hit>&, Subscription&, Subscription& second, Subscription&,
            std::vector<std::string>&) { second.Reset(); },
         {"first1", "third1", "first2", "third2"}},
        {"adds one: called from the next raise on",
         [](EventChannel<Hit>& c, Subscription&, Subscription&, Subscription& added,
            std::vector<std::string>& calls) {
             added =
                 c.Subscribe([&calls](const Hit& h) { calls.push_back("added" + std::to_string(h.value)); });
         },
         {"first1", "second1", "third1", "first2", "second2", "third2", "added2"}},
        {"clears the channel",
         [](EventChannel<Hit>& c, Subscription&, Subscription&, Subscription&, std::vector<std::string>&) {
             c.Clear();
         },
         {"first1"}},
        {"raises it again",
         [](EventChannel<Hit>& c, Subscription&, Subscription&, Subscription&, std::vector<std::string>&) {
             c.Raise({9});
         },
         {"first1", "first9", "second9", "third9", "second1", "third1", "first2", "second2", "third2"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EventChannel<Hit> channel;
        std::vector<std::string> calls;
        Subscription first, second, third, added;
        bool changed = false;
        first = channel.Subscribe([&](const Hit& h) {
            calls.push_back("first" + std::to_string(h.value));
            if (changed) return;
            changed = true;
            k.change(channel, first, second, added, calls);
        });
        second =
            channel.Subscribe([&](const Hit& h) { calls.push_back("second" + std::to_string(h.value)); });
        third = channel.Subscribe([&](const Hit& h) { calls.push_back("third" + std::to_string(h.value)); });
        channel.Raise({1});
        channel.Raise({2});
        EXPECT_EQ(calls, k.expected);
    }
}

// Clear drops every handler, and a subscription may outlive both the clear and its channel.
TEST(EventChannelTest, ClearAndAChannelGoneBeforeItsSubscriptions) {
    int calls = 0;
    Subscription kept;
    {
        EventChannel<Hit> channel;
        kept = channel.Subscribe([&](const Hit&) { ++calls; });
        Subscription other = channel.Subscribe([&](const Hit&) { ++calls; });
        channel.Clear();
        EXPECT_TRUE(channel.empty());
        channel.Raise({1});
        EXPECT_EQ(calls, 0);
        other.Reset();  // after the clear: nothing to drop
        Subscription fresh = channel.Subscribe([&](const Hit&) { ++calls; });
        channel.Raise({1});
        EXPECT_EQ(calls, 1) << "a cleared channel takes new handlers";
        kept = channel.Subscribe([&](const Hit&) { ++calls; });
    }
    EXPECT_TRUE(kept.empty()) << "its channel is gone";
    kept.Reset();
}

}  // namespace
}  // namespace lumo::test

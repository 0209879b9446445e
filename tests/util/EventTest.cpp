/*
 * Checks the order in which an event's handlers run, what happens when a handler changes the list
 * during an Invoke, and how a handler ends with its owner. Handlers append to a shared list or
 * bump counters, and the expected values are compared after the invokes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "util/Event.h"

namespace lumo::test {
namespace {

TEST(EventTest, HandlersRunInOrderAndCanBeRemoved) {
    Event<int> e;
    std::vector<std::string> calls;
    const uint64_t a = e.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    EXPECT_EQ(e.Add(nullptr), 0u);
    e.Invoke(1);
    e.Remove(a);
    e.Remove(a);  // twice is harmless
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(e.size(), 1u);
}

TEST(EventTest, ChangesMadeByAHandlerWhileItRuns) {
    Event<> e;
    std::vector<std::string> calls;
    // Handlers capture these ids by reference, so they read the values assigned by the later Add
    // calls, before Invoke starts.
    uint64_t second = 0, self = 0;
    // The first removes the second (not called any more) and adds a third (called from the next Invoke).
    e.Add([&] {
        calls.push_back("first");
        e.Remove(second);
        e.Add([&] { calls.push_back("third"); });
    });
    second = e.Add([&] { calls.push_back("second"); });
    self = e.Add([&] {
        calls.push_back("self");
        e.Remove(self);
    });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "self"}));
    calls.clear();
    // Drops "first" and the "third" it added, which would otherwise run in the next part.
    e.Clear();
    e.Add([&] {
        calls.push_back("clearing");
        e.Clear();
    });
    e.Add([&] { calls.push_back("after clear"); });
    e.Invoke();
    // Finds no handlers: the first Invoke cleared the list before "after clear" had its turn.
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"clearing"}));
    EXPECT_TRUE(e.empty());
}

class EventOwnerTest : public EngineTest {};

TEST_F(EventOwnerTest, AHandlerEndsWithItsOwner) {
    Event<> e;
    int owned = 0, free = 0;
    GameObject* owner = scene().Create("owner");
    e.Add([&] { ++owned; }, owner);
    e.Add([&] { ++free; });
    e.Invoke();
    scene().Destroy(owner);
    e.Invoke();  // marked: already none
    Frames(1);   // freed
    e.Invoke();
    EXPECT_EQ(owned, 1);
    // The ownerless handler ran in all three invokes, the owned one only before Destroy.
    EXPECT_EQ(free, 3);
    EXPECT_EQ(e.size(), 1u);
}

}  // namespace
}  // namespace lumo::test

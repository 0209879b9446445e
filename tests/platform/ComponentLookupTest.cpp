#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/FrameSystem.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// A second base, reached from a component only by a cross-cast.
struct Listener {
    virtual ~Listener() = default;
    virtual int heard() const = 0;
};
struct Base : Component {};
struct Derived : Base, Listener {
    int heard() const override { return 7; }
};
struct Other : Component {};

class ComponentLookupTest : public EngineTest {};

// Look-ups are remembered, so each case asks first, changes the components, then asks again: the
// second answer must be what a fresh search over the components gives.
TEST_F(ComponentLookupTest, AnswersFollowComponentsAddedAndDestroyed) {
    struct Case {
        const char* what;
        std::function<void(Scene&, GameObject*)> change;
        // Index into the object's components of the Base wanted afterwards; -1: none.
        int wantBase;
    };
    const std::vector<Case> cases{
        {"a Base added after a miss", [](Scene&, GameObject* o) { o->AddComponent<Base>(); }, 1},
        {"a later Base does not replace the first",
         [](Scene&, GameObject* o) {
             o->AddComponent<Base>();
             o->AddComponent<Derived>();
         },
         1},
        {"the found Base destroyed: the next one is found",
         [](Scene& s, GameObject* o) {
             Base* first = o->AddComponent<Base>();
             o->AddComponent<Derived>();
             ASSERT_EQ(o->GetComponent<Base>(), first);
             s.Destroy(first);
         },
         2},
        {"the found Base destroyed and freed",
         [](Scene& s, GameObject* o) {
             Base* first = o->AddComponent<Base>();
             o->AddComponent<Derived>();
             ASSERT_EQ(o->GetComponent<Base>(), first);
             s.Destroy(first);
             s.RemoveDestroyed();
         },
         1},
        {"the only Base destroyed",
         [](Scene& s, GameObject* o) {
             Base* only = o->AddComponent<Base>();
             ASSERT_EQ(o->GetComponent<Base>(), only);
             s.Destroy(only);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* o = scene().Create(c.what);
        o->AddComponent<Other>();
        EXPECT_EQ(o->GetComponent<Base>(), nullptr);
        c.change(scene(), o);
        Base* want = c.wantBase < 0 ? nullptr : dynamic_cast<Base*>(o->components()[c.wantBase].get());
        EXPECT_EQ(o->GetComponent<Base>(), want);
        EXPECT_NE(o->GetComponent<Other>(), nullptr);
    }
}

TEST_F(ComponentLookupTest, ADestroyedObjectFindsNothingAndOthersAreUntouched) {
    GameObject* parent = scene().Create("parent");
    GameObject* child = scene().Create("child", parent);
    GameObject* stranger = scene().Create("stranger");
    Base* onChild = child->AddComponent<Base>();
    Base* onStranger = stranger->AddComponent<Base>();
    ASSERT_EQ(parent->GetComponentInChildren<Base>(), onChild);
    ASSERT_EQ(stranger->GetComponent<Base>(), onStranger);
    scene().Destroy(parent);
    EXPECT_EQ(child->GetComponent<Base>(), nullptr);
    EXPECT_EQ(parent->GetComponentInChildren<Base>(), nullptr);
    EXPECT_EQ(stranger->GetComponent<Base>(), onStranger);
}

// Asking by a type reached through another base, or by a base class, gives the right address for
// each type, whatever was asked before.
TEST_F(ComponentLookupTest, EachTypeAskedGetsItsOwnAnswer) {
    GameObject* o = scene().Create("o");
    Derived* d = o->AddComponent<Derived>();
    Listener* heard = o->GetComponent<Listener>();
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard, static_cast<Listener*>(d));
    EXPECT_EQ(heard->heard(), 7);
    EXPECT_EQ(o->GetComponent<Base>(), static_cast<Base*>(d));
    EXPECT_EQ(o->GetComponent<Derived>(), d);
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);
    EXPECT_EQ(o->GetComponent<Listener>(), static_cast<Listener*>(d));
}

// Systems found once are found again, and a system added after a miss is found.
TEST_F(ComponentLookupTest, SystemsAreFoundAfterTheyAreAdded) {
    struct Counter : FrameSystem {
        int frames = 0;
        Phase phase() const override { return Phase::Tweens; }
        void OnFrame(Engine&) override { ++frames; }
    };
    EXPECT_EQ(engine.FindSystem<Counter>(), nullptr);
    Counter& added = engine.GetOrAddSystem<Counter>();
    EXPECT_EQ(engine.FindSystem<Counter>(), &added);
    EXPECT_EQ(&engine.GetOrAddSystem<Counter>(), &added);
    Frames(2);
    EXPECT_EQ(added.frames, 2);
}

// Systems of one phase run in the order they were added, including one added by another while
// the phase runs.
TEST_F(ComponentLookupTest, SystemsOfAPhaseRunInTheOrderAdded) {
    static std::vector<std::string> log;
    log.clear();
    struct Named : FrameSystem {
        std::string name;
        Phase at;
        std::function<void(Engine&)> also;
        Named(std::string n, Phase p) : name(std::move(n)), at(p) {}
        Phase phase() const override { return at; }
        void OnFrame(Engine& e) override {
            log.push_back(name);
            if (also) std::exchange(also, {})(e);
        }
    };
    auto add = [&](const char* name, FrameSystem::Phase p) -> Named& {
        return static_cast<Named&>(engine.AddSystem(std::make_unique<Named>(name, p)));
    };
    add("render1", FrameSystem::Phase::Render);
    Named& input = add("input1", FrameSystem::Phase::Input);
    add("tweens", FrameSystem::Phase::Tweens);
    add("input2", FrameSystem::Phase::Input);
    input.also = [&](Engine&) { add("input3", FrameSystem::Phase::Input); };
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"input1", "input2", "input3", "tweens", "render1"}));
}

}  // namespace
}  // namespace lumo::test

#include <gtest/gtest.h>

#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// A trigger with a transition from the current state enters its target at once; a state with a
// length moves on to its next state once that much game time (times the speed) has passed; other
// triggers are only kept, as on an animator without states.
TEST(AnimatorTest, TriggersEnterStatesAndTimedStatesMoveOn) {
    Engine engine;
    auto* a = engine.scene().Create("banner")->AddComponent<Animator>();
    EXPECT_EQ(a->CurrentStateName(), "");
    a->SetTrigger("show");
    EXPECT_TRUE(a->IsTriggerSet("show")) << "kept while there is nowhere to go";
    a->ResetTrigger("show");

    a->AddState("Idle");
    a->AddState("Show", 0.5f, "Idle");
    a->AddTransition("show", "Idle", "Show");
    EXPECT_TRUE(a->IsInState("Idle")) << "the first state is the start";
    a->SetTrigger("show");
    EXPECT_TRUE(a->IsInState("Show"));
    EXPECT_FALSE(a->IsTriggerSet("show")) << "used up";
    EXPECT_FLOAT_EQ(a->CurrentStateLength(), 0.5f);
    a->SetTrigger("show");
    EXPECT_TRUE(a->IsTriggerSet("show")) << "no transition from Show: only kept";
    a->ResetTrigger("show");
    for (int i = 0; i < 29; ++i) engine.Step(kStep);
    EXPECT_TRUE(a->IsInState("Show"));
    EXPECT_NEAR(a->stateTime(), 29 * kStep, 1e-4f);
    engine.Step(kStep);
    engine.Step(kStep);
    EXPECT_TRUE(a->IsInState("Idle"));
    for (int i = 0; i < 120; ++i) engine.Step(kStep);
    EXPECT_TRUE(a->IsInState("Idle")) << "a state of no length stays";

    a->speed = 2.f;
    a->SetTrigger("show");
    for (int i = 0; i < 16; ++i) engine.Step(kStep);
    EXPECT_TRUE(a->IsInState("Idle")) << "twice as fast: over in a quarter second";
}

}  // namespace
}  // namespace lumo::test

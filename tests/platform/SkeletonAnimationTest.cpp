#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// A skeleton with one bone "Arm" at rest at (1, 0), and three animations: "swing" (1 s: turns
// the arm by 90 x t degrees and shifts it up by t), "flash" (0.5 s: tints it red) and "idle"
// (2 s, no pose).
class SkeletonTest : public EngineTest {
protected:
    GameObject* root = nullptr;
    GameObject* arm = nullptr;
    SpriteRenderer* armSprite = nullptr;
    SkeletonAnimation* skeleton = nullptr;

    void SetUp() override {
        root = scene().Create("Frog");
        arm = scene().Create("Arm", root);
        arm->transform().localPosition = {1.f, 0.f, 0.f};
        armSprite = arm->AddComponent<SpriteRenderer>();
        armSprite->color = {0.5f, 1.f, 1.f, 1.f};
        skeleton = root->AddComponent<SkeletonAnimation>();
        skeleton->AddAnimationData("swing", 1.f, [](SkeletonAnimation::Poser& p, float t) {
            if (auto* b = p.Bone("Arm")) {
                b->angle = 90.f * t;
                b->offset = {0.f, t};
            }
        });
        skeleton->AddAnimationData("flash", 0.5f, [](SkeletonAnimation::Poser& p, float t) {
            if (auto* b = p.Bone("Arm")) b->tint = {1.f, 0.f, 0.f, 1.f};
        });
        skeleton->AddAnimationData("idle", 2.f);
    }
};

TEST_F(SkeletonTest, SetAndQueueFollowEachOther) {
    // Each row: what is set on track 0, what is queued after it, then the current animation and its
    // time after `advance` seconds.
    struct Case {
        const char* set;
        bool setLoops;
        const char* queued;  // nullptr: nothing queued
        float delay;
        float advance;
        const char* current;
        float time;
    } cases[] = {
        {"swing", false, nullptr, 0, 3.0f, "swing", 3.0f},  // a finished entry stays, holding its end
        {"swing", false, "idle", 0, 0.5f, "swing", 0.5f},   // queued waits for the end
        {"swing", false, "idle", 0, 1.25f, "idle", 0.25f},  // and starts with the overflow
        {"swing", true, "idle", 0, 0.9f, "swing", 0.9f},    // a looping entry finishes its cycle first
        {"swing", true, "idle", 0, 1.1f, "idle", 0.1f},
        {"swing", false, "idle", 0.3f, 0.4f, "idle", 0.1f},   // a positive delay counts from the start
        {"swing", false, "idle", -0.5f, 0.6f, "idle", 0.1f},  // a negative one shortens the wait
    };
    for (const Case& c : cases) {
        skeleton->ClearTracks();
        ASSERT_NE(skeleton->SetAnimation(0, c.set, c.setLoops), nullptr);
        if (c.queued) {
            ASSERT_NE(skeleton->AddAnimation(0, c.queued, true, c.delay), nullptr);
        }
        skeleton->Advance(c.advance);
        EXPECT_EQ(skeleton->CurrentName(0), c.current) << c.set << " then " << (c.queued ? c.queued : "-");
        EXPECT_NEAR(skeleton->CurrentTime(0), c.time, 1e-4f) << c.set << " after " << c.advance;
    }
}

TEST_F(SkeletonTest, QueuedAfterALoopThatHasRunAWhileWaitsForTheCycleItIsIn) {
    skeleton->SetAnimation(0, "swing", true);
    skeleton->Advance(2.4f);  // in its third cycle
    skeleton->AddAnimation(0, "idle", false, 0.f);
    skeleton->Advance(0.5f);
    EXPECT_EQ(skeleton->CurrentName(0), "swing");
    skeleton->Advance(0.2f);  // 3.1: the third cycle ended at 3.0
    EXPECT_EQ(skeleton->CurrentName(0), "idle");
    EXPECT_NEAR(skeleton->CurrentTime(0), 0.1f, 1e-4f);
}

TEST_F(SkeletonTest, SettingReplacesWhatWasQueuedAndUnknownNamesChangeNothing) {
    skeleton->SetAnimation(0, "swing", false);
    skeleton->AddAnimation(0, "idle", true, 0.f);
    EXPECT_EQ(skeleton->QueuedCount(0), 1u);
    skeleton->SetAnimation(0, "flash", false);
    EXPECT_EQ(skeleton->QueuedCount(0), 0u);
    EXPECT_EQ(skeleton->SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(skeleton->AddAnimation(0, "dance", true, 0), nullptr);
    EXPECT_EQ(skeleton->SetAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(skeleton->CurrentName(0), "flash");
    // On an empty track a queued entry is current at once.
    EXPECT_NE(skeleton->AddAnimation(3, "idle", true, 0.f), nullptr);
    EXPECT_EQ(skeleton->CurrentName(3), "idle");
    EXPECT_EQ(skeleton->CurrentName(7), "");
}

TEST_F(SkeletonTest, PosesMoveBonesFromRestAndMirror) {
    Frames(1);  // Start collects the bones at rest
    skeleton->SetAnimation(0, "swing", false);
    skeleton->Advance(0.5f);
    EXPECT_NEAR(arm->transform().localPosition.x, 1.f, 1e-5f);
    EXPECT_NEAR(arm->transform().localPosition.y, 0.5f, 1e-5f);
    EXPECT_NEAR(arm->transform().angleZ(), 45.f, 1e-3f);

    skeleton->flipX = true;
    skeleton->ApplyPose();
    EXPECT_NEAR(arm->transform().localPosition.x, -1.f, 1e-5f);
    EXPECT_NEAR(arm->transform().localPosition.y, 0.5f, 1e-5f);
    EXPECT_NEAR(arm->transform().angleZ(), -45.f, 1e-3f);
    EXPECT_TRUE(armSprite->flipX);

    // A higher track poses over a lower one; the tint multiplies the bone's own colour.
    skeleton->flipX = false;
    skeleton->SetAnimation(1, "flash", false);
    skeleton->ApplyPose();
    EXPECT_EQ(armSprite->color, (Color{0.5f, 0.f, 0.f, 1.f}));
    EXPECT_NEAR(arm->transform().angleZ(), 45.f, 1e-3f);

    // With nothing playing the bone is back at rest.
    skeleton->ClearTracks();
    skeleton->ApplyPose();
    EXPECT_NEAR(arm->transform().localPosition.y, 0.f, 1e-6f);
    EXPECT_NEAR(arm->transform().angleZ(), 0.f, 1e-4f);
    EXPECT_EQ(armSprite->color, (Color{0.5f, 1.f, 1.f, 1.f}));
    EXPECT_FALSE(armSprite->flipX);
}

// Renderers added to a bone or destroyed after the skeleton started are the ones posed: the new
// one takes the tint on white, and once the first is gone the other is first in line for the
// first rest colour.
TEST_F(SkeletonTest, PosesFollowRenderersAddedAndDestroyedOnABone) {
    Frames(1);
    skeleton->SetAnimation(1, "flash", true);
    skeleton->ApplyPose();
    SpriteRenderer* later = arm->AddComponent<SpriteRenderer>();
    later->flipX = true;
    skeleton->ApplyPose();
    EXPECT_EQ(armSprite->color, (Color{0.5f, 0.f, 0.f, 1.f}));
    EXPECT_EQ(later->color, (Color{1.f, 0.f, 0.f, 1.f}));
    EXPECT_FALSE(later->flipX);  // no rest flip was taken for it

    scene().Destroy(armSprite);
    Frames(1);  // frees it, and poses again
    EXPECT_EQ(later->color, (Color{0.5f, 0.f, 0.f, 1.f}));
}

// A bone held at one turn frame after frame keeps exactly that turn, and follows a new one.
TEST_F(SkeletonTest, ABoneHeldStillKeepsItsTurnAndFollowsANewOne) {
    Frames(1);
    skeleton->SetAnimation(0, "swing", false);
    skeleton->Advance(2.f);  // held at its end: 90 degrees
    const glm::quat held = arm->transform().localRotation;
    arm->transform().localRotation = glm::quat(1.f, 0.f, 0.f, 0.f);  // someone else turns it
    skeleton->Advance(0.5f);
    EXPECT_EQ(arm->transform().localRotation, held);
    skeleton->SetAnimation(0, "swing", false);
    skeleton->Advance(0.5f);
    EXPECT_NEAR(arm->transform().angleZ(), 45.f, 1e-3f);
}

TEST_F(SkeletonTest, FramesAdvanceByGameTimeAndTimeScale) {
    skeleton->SetAnimation(0, "idle", true);
    skeleton->timeScale = 0.5f;
    Frames(60);
    EXPECT_NEAR(skeleton->CurrentTime(0), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace lumo::test

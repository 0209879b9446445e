/*
 * Checks that Instantiate runs a prefab's builder afresh for each copy and places the resulting
 * root in the world. Make wraps the builder, which creates objects in the Scene it is given and
 * returns the root; position, rotation and an optional parent are applied to that root.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "platform/Prefab.h"
#include "platform/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

class PrefabTest : public EngineTest {};

TEST_F(PrefabTest, EachCopyIsAFreshHierarchyPlacedInTheWorld) {
    int awakeSeen = 0;
    struct Probe : Component {
        // Counts into the test's variable, so two copies must wake exactly two probes.
        int* awake;
        explicit Probe(int* a) : awake(a) {}
        void Awake() override { ++*awake; }
    };
    PrefabPtr ball = Prefab::Make("ball", [&](Scene& s) {
        GameObject* root = s.Create("ball");
        root->transform().localScale = glm::vec3(2.f);
        root->AddComponent<Probe>(&awakeSeen);
        GameObject* pic = s.Create("picture", root);
        pic->transform().localPosition = {0.5f, 0, 0};
        pic->AddComponent<SpriteRenderer>();
        return root;
    });

    GameObject* parent = scene().Create("parent");
    parent->transform().localPosition = {1, 2, 0};
    parent->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
    const glm::quat turn = glm::angleAxis(glm::radians(30.f), glm::vec3(0, 0, 1));

    GameObject* a = Instantiate(ball, {3, 4, 0.5f}, turn, parent);
    GameObject* b = Instantiate(ball, {-1, 0, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(awakeSeen, 2);
    EXPECT_EQ(a->transform().parent(), &parent->transform());
    // The position given is a world position: the parent, shifted to (1, 2, 0) and turned 90
    // degrees, must not move it. Likewise the angle stays 30, which means a local turn of -60.
    EXPECT_LT(glm::distance(a->transform().position(), glm::vec3(3, 4, 0.5f)), 1e-5f);
    EXPECT_NEAR(a->transform().angleZ(), 30.f, 1e-3f);
    EXPECT_EQ(a->transform().localScale, glm::vec3(2.f));
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().position(), glm::vec3(-1, 0, 0));

    // Children come along, in place relative to their copy.
    Transform* pic = b->transform().Find("picture");
    ASSERT_NE(pic, nullptr);
    EXPECT_NE(pic->gameObject()->GetComponent<SpriteRenderer>(), nullptr);
    EXPECT_EQ(pic->position(), glm::vec3(0, 0, 0));  // -1 + 2 x 0.5
    EXPECT_NE(a->transform().Find("picture"), pic);
}

TEST_F(PrefabTest, NothingToBuildGivesNone) {
    EXPECT_EQ(Instantiate(nullptr, {0, 0, 0}), nullptr);
    // A prefab may lack a builder, and below a builder may return no root; both give null and
    // leave the scene empty.
    EXPECT_EQ(Instantiate(std::make_shared<Prefab>(Prefab{"empty", nullptr}), {0, 0, 0}), nullptr);
    EXPECT_EQ(Instantiate(Prefab::Make("null", [](Scene&) { return nullptr; }), {0, 0, 0}), nullptr);
    EXPECT_EQ(scene().ObjectCount(), 0u);
}

}  // namespace
}  // namespace lumo::test

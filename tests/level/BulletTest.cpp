/*
 * Checks a bullet's flight by running the engine for set times and comparing positions with
 * hand-worked ones. One test covers aim and speed; the other follows a single bullet through its
 * bounce, a second fall and its removal.
 */
#include <gtest/gtest.h>

#include "level/Bullet.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

class BulletTest : public EngineTest {
protected:
    // Leaves Init to the caller, so a test can still set fields such as timeToDestroy first.
    Bullet* Make(glm::vec3 at, bool bouncing = false) {
        GameObject* o = scene().Create("bullet");
        o->transform().SetPosition(at);
        Bullet* b = o->AddComponent<Bullet>();
        b->bouncing = bouncing;
        return b;
    }
};

TEST_F(BulletTest, FliesStraightAtItsTargetOrDown) {
    GameObject* target = scene().Create("cannon");
    // The length is sqrt(9 + 16 + 49), so the flat part of the direction is about 0.58 long and
    // speed 3 covers only 1.74 units in a second.
    target->transform().SetPosition({3.f, -4.f, 7.f});  // depth counts in the aim, not in the flight
    struct Case {
        Bullet::BulletDirection direction;
        glm::vec2 dir;
    } cases[] = {
        {Bullet::BulletDirection::MoveToPlayer, glm::vec2(3.f, -4.f) / std::sqrt(74.f)},
        {Bullet::BulletDirection::TopDown, {0.f, -1.f}},
    };
    for (const Case& c : cases) {
        Bullet* b = Make({0.f, 0.f, 0.f});
        b->Init(3.f, target, c.direction);
        EXPECT_NEAR(glm::distance(b->_dir, c.dir), 0.f, 1e-5f);
        RunFor(1.f);
        const glm::vec3 p = b->transform().position();
        EXPECT_NEAR(glm::distance(glm::vec2(p), 3.f * c.dir), 0.f, 0.06f);
        EXPECT_EQ(p.z, 0.f);
    }
}

TEST_F(BulletTest, BouncesOnceAtItsHeightAndGoesAfterItsTime) {
    Bullet* b = Make({0.f, -4.f, 0.f}, /*bouncing=*/true);
    // Outlives the bullet: b must not be touched once the object is destroyed, while this
    // reference then tests false.
    Ref<GameObject> o = b->gameObject();
    b->timeToDestroy = 4.f;
    b->Init(2.f, nullptr, Bullet::BulletDirection::TopDown);
    RunFor(0.6f);  // below -5 after 0.5 s
    EXPECT_TRUE(b->isBounced);
    EXPECT_FLOAT_EQ(b->_dir.y, 1.f);
    RunFor(1.f);
    EXPECT_GT(b->transform().position().y, -4.f);
    // Falling back past the height does not bounce again.
    b->_dir.y = -1.f;
    // Falls 3 units from about -2.8 to -5.8, at 3.1 s of its 4.
    RunFor(1.5f);
    EXPECT_LT(b->transform().position().y, -5.f);
    EXPECT_FLOAT_EQ(b->_dir.y, -1.f);
    EXPECT_TRUE(o);
    RunFor(1.f);
    EXPECT_FALSE(o);
}

}  // namespace
}  // namespace lumo::test

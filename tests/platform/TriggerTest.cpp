/*
 * Checks which colliders touch, and which components hear of it in what order, by stepping an
 * engine and reading a shared event list. Listener components append a short text for each enter
 * and exit, and the tests compare the list after a frame with the expected one. The cases go from
 * plain geometry through layers and object lifetimes to handlers that change the scene while
 * events are being sent. The last test compares the search for pairs with a test of every pair.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/BoxCollider.h"
#include "platform/CircleCollider.h"
#include "platform/Engine.h"
#include "platform/TriggerSystem.h"
#include "support/EngineFixture.h"

namespace lumo::test {
namespace {

// Shared by the listeners of every engine a test creates, so it must be emptied before a step
// whose events are to be compared.
std::vector<std::string> g_events;

// Logs "<label>+<other>" on enter and "<label>-<other>" on exit, then runs an optional reaction.
struct Listener : Component {
    // Kept apart from the object's name so that two listeners on one object can be told apart: "A"
    // and "A2" both sit on object A and log "A+B" and "A2+B".
    std::string label;
    std::function<void(Collider*)> onEnter;
    explicit Listener(std::string l) : label(std::move(l)) {}
    void OnTriggerEnter(Collider* other) override {
        EXPECT_TRUE(started()) << label << " heard a contact before its Start";
        g_events.push_back(label + "+" + other->gameObject()->name);
        // Runs after the event is logged, so the entry is there even when the reaction destroys
        // this listener's own object.
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider* other) override {
        g_events.push_back(label + "-" + other->gameObject()->name);
    }
};

using Events = std::vector<std::string>;

class TriggerTest : public EngineTest {
protected:
    void SetUp() override { g_events.clear(); }

    // An object with a collider and one listener labelled with its name. Two balls of the default
    // radius touch while their centres are less than 0.52 apart, which is the number behind the
    // positions in the tests below. Creation order matters, as events go to older objects first.
    GameObject* Ball(const std::string& name, glm::vec2 at, float radius = 0.26f) {
        GameObject* o = scene().Create(name);
        o->transform().localPosition = {at, 0.f};
        o->AddComponent<CircleCollider>(radius);
        o->AddComponent<Listener>(name);
        return o;
    }
    static void Place(GameObject* o, glm::vec2 at) { o->transform().localPosition = {at, 0.f}; }
    // Runs one frame and hands back what was heard during it.
    Events Frame() {
        // Drops what was logged between frames, so a test that changes the scene itself sees just
        // what the step reports.
        g_events.clear();
        engine.Step(kStep);
        Events e = g_events;
        g_events.clear();
        return e;
    }
    TriggerSystem& triggers() { return engine.GetOrAddSystem<TriggerSystem>(); }
};

TEST_F(TriggerTest, EnterAndExitOnceWhileMovingPast) {
    struct Move {
        float x;
        Events heard;
    };
    struct Case {
        const char* name;
        std::vector<Move> moves;
    };
    // A was created before B, so A's listeners hear first, in the order they were added, and B
    // hears last.
    const Events enter{"A+B", "A2+B", "B+A"}, exit{"A-B", "A2-B", "B-A"};
    // Contacts are judged at the position of each frame, not along the path. With radii of 0.26
    // the slow pass enters at distance 0.4, stays in contact at 0.3, leaves at 0.6 and enters
    // again at 0. The jump from -3 to 3 crosses B between two frames and is not heard. A distance
    // of exactly 0.52 counts as apart, both when arriving and when leaving.
    const Case cases[] = {
        {"slow pass",
         {{-1.f, {}}, {-0.4f, enter}, {-0.3f, {}}, {0.3f, {}}, {0.6f, exit}, {0.7f, {}}, {0.f, enter}}},
        {"fast shot overlapping one frame", {{-3.f, {}}, {0.1f, enter}, {3.f, exit}, {3.1f, {}}}},
        {"jump across without an overlapping frame", {{-3.f, {}}, {3.f, {}}}},
        {"edges touching is not an overlap", {{-0.52f, {}}, {-0.5f, enter}, {0.52f, exit}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no contact is carried over from the case before.
        Engine fresh;
        Scene& s = fresh.scene();
        GameObject* a = s.Create("A");
        a->AddComponent<CircleCollider>(0.26f);
        a->AddComponent<Listener>("A");
        a->AddComponent<Listener>("A2");  // every component of the object hears it
        GameObject* b = s.Create("B");
        b->AddComponent<CircleCollider>(0.26f);
        b->AddComponent<Listener>("B");
        for (size_t i = 0; i < c.moves.size(); ++i) {
            Place(a, {c.moves[i].x, 0.f});
            g_events.clear();
            fresh.Step(kStep);
            EXPECT_EQ(g_events, c.moves[i].heard) << "move " << i << " to x = " << c.moves[i].x;
        }
    }
}

struct ShapeDef {
    enum Kind { Circle, Box } kind;
    glm::vec2 at;
    // For a box these are the full side lengths, so a size of (1, 1) reaches 0.5 from the centre.
    glm::vec2 size;  // circle: radius in x
    float degrees = 0;
    glm::vec2 scale{1.f};
    glm::vec2 offset{0.f};
};

struct ShapeCase {
    const char* name;
    ShapeDef a, b;
    bool overlap;
};

TEST_F(TriggerTest, CircleAndBoxOverlapTable) {
    using K = ShapeDef;
    // A unit box turned by 45 degrees reaches 0.707 along the axes instead of 0.5. So a circle at
    // x = 0.6 lies inside the turned box and misses the unturned one, whose side it nears to 0.55.
    // Likewise a turned box at 1.15 reaches back to 0.443, past the other's side at 0.5. The one
    // at (0.95, 0.95) meets the corner with a flat side: the centres are 1.34 apart and the two
    // reach 0.707 + 0.5 = 1.21.
    const float q = 45.f;
    // The other distances lie close to the limit as well. The circle at (0.7, 0.7) is 0.283 from
    // the box corner at (0.5, 0.5), more than its radius of 0.25, although the bounding boxes
    // overlap. A circle scaled by (0.5, 2) takes the larger factor: 0.25 * 2 + 0.25 = 0.75 reaches
    // across 0.7. A box scaled by (3, 1) reaches 1.5 in x but still 0.5 in y. An offset of (1, 0)
    // becomes (0, 1) after a quarter turn and (2, 0) at scale 2.
    const ShapeCase cases[] = {
        {"circles overlapping", {K::Circle, {0, 0}, {0.26f, 0}}, {K::Circle, {0.51f, 0}, {0.26f, 0}}, true},
        {"circles apart", {K::Circle, {0, 0}, {0.26f, 0}}, {K::Circle, {0.53f, 0}, {0.26f, 0}}, false},
        {"circles touching", {K::Circle, {0, 0}, {0.25f, 0}}, {K::Circle, {0, 0.5f}, {0.25f, 0}}, false},
        {"zero radius inside a box", {K::Circle, {0, 0}, {0.f, 0}}, {K::Box, {0, 0}, {1, 1}}, false},
        {"circle inside a box", {K::Circle, {0.1f, 0.1f}, {0.05f, 0}}, {K::Box, {0, 0}, {1, 1}}, true},
        {"circle at a box side", {K::Circle, {0.74f, 0}, {0.25f, 0}}, {K::Box, {0, 0}, {1, 1}}, true},
        {"circle off a box corner, bounds overlapping",
         {K::Circle, {0.7f, 0.7f}, {0.25f, 0}},
         {K::Box, {0, 0}, {1, 1}},
         false},
        {"circle at the corner of a turned box",
         {K::Circle, {0.6f, 0}, {0.05f, 0}},
         {K::Box, {0, 0}, {1, 1}, q},
         true},
        {"same circle misses the unturned box",
         {K::Circle, {0.6f, 0}, {0.05f, 0}},
         {K::Box, {0, 0}, {1, 1}},
         false},
        {"boxes overlapping", {K::Box, {0, 0}, {1, 1}}, {K::Box, {0.9f, 0.2f}, {1, 1}}, true},
        {"boxes apart", {K::Box, {0, 0}, {1, 1}}, {K::Box, {1.1f, 0}, {1, 1}}, false},
        {"turned box reaches further", {K::Box, {0, 0}, {1, 1}}, {K::Box, {1.15f, 0}, {1, 1}, q}, true},
        {"turned box off a corner, bounds overlapping",
         {K::Box, {0, 0}, {1, 1}},
         {K::Box, {0.95f, 0.95f}, {1, 1}, q},
         false},
        {"long thin box turned a quarter",
         {K::Box, {0, 0}, {4, 0.2f}, 90.f},
         {K::Circle, {0, 1.8f}, {0.1f, 0}},
         true},
        {"long thin box unturned", {K::Box, {0, 0}, {4, 0.2f}}, {K::Circle, {0, 1.8f}, {0.1f, 0}}, false},
        {"radius grows with the larger scale",
         {K::Circle, {0, 0}, {0.25f, 0}, 0, {0.5f, 2.f}},
         {K::Circle, {0.7f, 0}, {0.25f, 0}},
         true},
        {"box scales per axis",
         {K::Box, {0, 0}, {1, 1}, 0, {3.f, 1.f}},
         {K::Circle, {1.6f, 0}, {0.2f, 0}},
         true},
        {"box scales per axis, other axis",
         {K::Box, {0, 0}, {1, 1}, 0, {3.f, 1.f}},
         {K::Circle, {0, 0.8f}, {0.2f, 0}},
         false},
        {"offset turns with the object",
         {K::Circle, {0, 0}, {0.2f, 0}, 90.f, {1, 1}, {1, 0}},
         {K::Circle, {0, 1}, {0.2f, 0}},
         true},
        {"offset does not stay put when turned",
         {K::Circle, {0, 0}, {0.2f, 0}, 90.f, {1, 1}, {1, 0}},
         {K::Circle, {1, 0}, {0.2f, 0}},
         false},
        {"offset scales with the object",
         {K::Box, {0, 0}, {0.2f, 0.2f}, 0, {2, 2}, {1, 0}},
         {K::Circle, {2, 0}, {0.1f, 0}},
         true},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        Collider* made[2];
        const ShapeDef* defs[2] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i) {
            const ShapeDef& d = *defs[i];
            GameObject* o = fresh.scene().Create(i == 0 ? "a" : "b");
            o->transform().localPosition = {d.at, 0.f};
            o->transform().localRotation = glm::angleAxis(glm::radians(d.degrees), glm::vec3(0, 0, 1));
            o->transform().localScale = {d.scale, 1.f};
            if (d.kind == ShapeDef::Circle)
                made[i] = o->AddComponent<CircleCollider>(d.size.x);
            else
                made[i] = o->AddComponent<BoxCollider>(d.size);
            made[i]->offset = d.offset;
        }
        // Asked both ways round, because a circle against a box and a box against a circle must
        // give the same answer.
        EXPECT_EQ(made[0]->Overlaps(*made[1]), c.overlap);
        EXPECT_EQ(made[1]->Overlaps(*made[0]), c.overlap);
        fresh.Step(kStep);
        // The system learns of the contact in the step before this, so the same answer must also
        // come through its own search for pairs.
        EXPECT_EQ(fresh.GetOrAddSystem<TriggerSystem>().IsTouching(made[0], made[1]), c.overlap);
    }
}

TEST_F(TriggerTest, ParentTransformCarriesChildVolumes) {
    GameObject* rig = scene().Create("rig");
    rig->transform().localPosition = {3.f, 2.f, 0.f};
    rig->transform().localRotation = glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1));
    // The scale also applies to the child's position: the arm's local (1, 0) becomes (2, 0), then
    // (0, 2) after the quarter turn, and with the rig at (3, 2) ends at (3, 4).
    rig->transform().localScale = glm::vec3(2.f);
    GameObject* arm = scene().Create("arm", rig);
    arm->transform().localPosition = {1.f, 0.f, 0.f};  // world (3, 4) after the turn and scale
    auto* box = arm->AddComponent<BoxCollider>(glm::vec2(1.f, 0.1f));  // world 0.2 wide, 2 tall
    // The box covers x from 2.9 to 3.1 and y from 3 to 5, so the probe at y = 4.9 lies inside it.
    Ball("probe", {3.f, 4.9f}, 0.05f);
    // Its left edge is at x = 3.45, clear of the box. If the turn were not passed on, the box
    // would lie flat from x = 2 to 4 and touch this ball instead of the probe.
    Ball("beside", {3.5f, 4.f}, 0.05f);
    Frames(1);
    ColliderShape s = box->WorldShape();
    EXPECT_NEAR(s.center.x, 3.f, 1e-5f);
    EXPECT_NEAR(s.center.y, 4.f, 1e-5f);
    EXPECT_EQ(triggers().contactCount(), 1u);
    EXPECT_TRUE(triggers().IsTouching(box, scene().Find("probe")->GetComponent<Collider>()));
}

TEST_F(TriggerTest, WhichPairsMakeContact) {
    struct Case {
        const char* name;
        std::function<std::pair<Collider*, Collider*>(Scene&)> build;
        bool contact;
    };
    // All these circles sit at the same place, so they overlap in every case and the rules on
    // flags, family and layers alone decide the result.
    auto circle = [](Scene& s, const char* name, GameObject* parent = nullptr) {
        return s.Create(name, parent)->AddComponent<CircleCollider>(0.3f);
    };
    const Case cases[] = {
        {"two triggers",
         [&](Scene& s) {
             return std::pair{circle(s, "a"), circle(s, "b")};
         },
         true},
        {"one trigger",
         [&](Scene& s) {
             auto* a = circle(s, "a");
             a->isTrigger = false;
             return std::pair<Collider*, Collider*>{a, circle(s, "b")};
         },
         true},
        {"neither a trigger",
         [&](Scene& s) {
             auto* a = circle(s, "a");
             auto* b = circle(s, "b");
             a->isTrigger = b->isTrigger = false;
             return std::pair<Collider*, Collider*>{a, b};
         },
         false},
        {"one object",
         [&](Scene& s) {
             GameObject* o = s.Create("o");
             return std::pair<Collider*, Collider*>{o->AddComponent<CircleCollider>(0.3f),
                                                    o->AddComponent<BoxCollider>()};
         },
         false},
        {"parent and grandchild",
         [&](Scene& s) {
             auto* p = circle(s, "p");
             // The object in between has no collider, so the rule has to look further up than the
             // direct parent.
             GameObject* mid = s.Create("mid", p->gameObject());
             return std::pair<Collider*, Collider*>{p, circle(s, "c", mid)};
         },
         false},
        {"siblings",
         [&](Scene& s) {
             GameObject* p = s.Create("p");
             return std::pair<Collider*, Collider*>{circle(s, "a", p), circle(s, "b", p)};
         },
         true},
        {"inactive object",
         [&](Scene& s) {
             auto* a = circle(s, "a");
             a->gameObject()->SetActive(false);
             return std::pair<Collider*, Collider*>{a, circle(s, "b")};
         },
         false},
        {"disabled collider",
         [&](Scene& s) {
             auto* a = circle(s, "a");
             a->enabled = false;
             return std::pair<Collider*, Collider*>{a, circle(s, "b")};
         },
         false},
        {"own layers that meet",
         [&](Scene& s) {
             auto* a = circle(s, "a");
             auto* b = circle(s, "b");
             // Each one's layer is in the other's mask: 2 in b's mask and 4 in a's.
             a->layer = 2;
             a->mask = 4;
             b->layer = 4;
             b->mask = 2;
             return std::pair<Collider*, Collider*>{a, b};
         },
         true},
        {"a layer left out of the other's mask",
         [&](Scene& s) {
             auto* a = circle(s, "a");
             auto* b = circle(s, "b");
             // a's own mask is left as it was and b's mask leaves out layer 2. One side refusing
             // is enough to prevent the contact.
             a->layer = 2;
             b->mask = Collider::kAllLayers & ~2u;
             return std::pair<Collider*, Collider*>{a, b};
         },
         false},
        {"one layer that does not meet itself",
         [&](Scene& s) {
             auto* a = circle(s, "a");
             auto* b = circle(s, "b");
             a->layer = b->layer = 2;
             a->mask = b->mask = Collider::kAllLayers & ~2u;
             return std::pair<Collider*, Collider*>{a, b};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine fresh;
        auto [a, b] = c.build(fresh.scene());
        fresh.Step(kStep);
        // A second frame shows that the answer holds: a contact is neither dropped nor added again
        // when nothing has moved.
        fresh.Step(kStep);
        auto& t = fresh.GetOrAddSystem<TriggerSystem>();
        EXPECT_EQ(t.IsTouching(a, b), c.contact);
        // The count is checked as well, so a contact between the wrong colliders cannot hide
        // behind the right answer for this pair.
        EXPECT_EQ(t.contactCount(), c.contact ? 1u : 0u);
    }
}

TEST_F(TriggerTest, EndingAContactTellsOnlyLiveEnabledComponents) {
    // S is older than X, so S's side hears first when it hears at all.
    struct Case {
        const char* name;
        std::function<void(GameObject* s)> end;
        Events heard;
        // Left null in the cases where the test does not bring the contact back.
        std::function<void(GameObject* s)> restore;  // then the contact starts again
    };
    // What S hears depends on its listener, not on its collider. With the collider destroyed or
    // disabled the listener is still live, so S and X both hear the exit. With the whole object
    // destroyed or inactive there is no live listener on S, and X alone hears it.
    const Case cases[] = {
        {"object destroyed", [&](GameObject* s) { scene().Destroy(s); }, {"X-S"}, nullptr},
        {"collider destroyed alone",
         [&](GameObject* s) { scene().Destroy(s->GetComponent<Collider>()); },
         {"S-X", "X-S"},
         nullptr},
        {"collider disabled",
         [](GameObject* s) { s->GetComponent<Collider>()->enabled = false; },
         {"S-X", "X-S"},
         [](GameObject* s) { s->GetComponent<Collider>()->enabled = true; }},
        {"object deactivated",
         [](GameObject* s) { s->SetActive(false); },
         {"X-S"},
         [](GameObject* s) { s->SetActive(true); }},
        {"trigger flag cleared on both",
         [](GameObject* s) {
             // Cleared on both sides, because one trigger in a pair is enough to keep the contact.
             s->GetComponent<Collider>()->isTrigger = false;
             s->scene()->Find("X")->GetComponent<Collider>()->isTrigger = false;
         },
         {"S-X", "X-S"},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* s = Ball("S", {0.f, 0.f});
        GameObject* x = Ball("X", {0.2f, 0.f});
        // `s` may no longer be used once a case has destroyed the object, so the clean-up below
        // goes through this reference.
        Ref<GameObject> rs(s);  // freed by the first case
        EXPECT_EQ(Frame(), (Events{"S+X", "X+S"}));
        c.end(s);
        EXPECT_EQ(Frame(), c.heard);
        // The exit is reported once, in the frame after the change, and is not repeated.
        EXPECT_EQ(Frame(), Events{});  // no new contact while it cannot take part
        if (c.restore) {
            c.restore(s);
            EXPECT_EQ(Frame(), (Events{"S+X", "X+S"}));
        }
        scene().Destroy(rs.get());
        scene().Destroy(x);
        // Lets the system drop what is left of this pair, and Frame throws its events away, so the
        // next case begins with no contacts.
        Frame();
        EXPECT_EQ(triggers().contactCount(), 0u);
    }
}

TEST_F(TriggerTest, HandlerDestroyingObjectsSkipsTheirLaterEvents) {
    // A is oldest and touches B and C. Its first enter removes both: B hears nothing, the A-C contact
    // never starts, and A's open contact with B is closed when B goes.
    GameObject* a = Ball("A", {0.f, 0.f});
    GameObject* b = Ball("B", {0.3f, 0.f});
    // B and C are 0.6 apart, more than the 0.52 at which they would touch, so A is in both of the
    // frame's contacts.
    GameObject* c = Ball("C", {-0.3f, 0.f});
    a->GetComponent<Listener>()->onEnter = [&](Collider* other) {
        scene().Destroy(b);
        scene().Destroy(c);
    };
    // "B+A" is missing because B was gone before its turn. A did hear the contact begin, so it
    // still hears it end, in the same frame.
    EXPECT_EQ(Frame(), (Events{"A+B", "A-B"}));
    EXPECT_EQ(triggers().contactCount(), 0u);
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(TriggerTest, HandlerDestroyingItselfIsNotHeardByTheOtherSide) {
    GameObject* shot = Ball("S", {0.f, 0.f});
    Ball("X", {0.3f, 0.f});
    Ball("Y", {-0.3f, 0.f});
    shot->GetComponent<Listener>()->onEnter = [&](Collider*) { scene().Destroy(shot); };
    // S hears X first and is gone straight after. X is not told of a contact with a destroyed
    // object, S's contact with Y never begins, and X and Y are 0.6 apart and do not touch. X heard
    // no enter, so it hears no exit in the next frame.
    EXPECT_EQ(Frame(), Events{"S+X"});
    EXPECT_EQ(Frame(), Events{});
}

TEST_F(TriggerTest, HandlerDisablingACollider) {
    // Two balls touch a projectile in one frame; the first ball to hear it switches the projectile's
    // collider off, so the projectile hears nothing and the second ball never touches it.
    GameObject* b1 = Ball("B1", {0.f, 0.f});
    Ball("B2", {0.6f, 0.f});
    // With radius 0.1 it touches a ball within 0.36, and each of the two is 0.3 away. B1 and B2
    // are 0.6 apart and do not touch.
    GameObject* fire = Ball("F", {0.3f, 0.f}, 0.1f);
    b1->GetComponent<Listener>()->onEnter = [&](Collider* other) { other->enabled = false; };
    EXPECT_EQ(Frame(), (Events{"B1+F"}));
    // F was not told that the contact began, so B1 alone hears the end. Compare the "collider
    // disabled" case above, where both sides had heard the enter and both hear the exit.
    EXPECT_EQ(Frame(), (Events{"B1-F"}));
    fire->GetComponent<Collider>()->enabled = true;
    // The reaction has to go, or B1 would switch the collider off again and the remaining three
    // events would not come.
    b1->GetComponent<Listener>()->onEnter = nullptr;
    EXPECT_EQ(Frame(), (Events{"B1+F", "F+B1", "B2+F", "F+B2"}));
}

TEST_F(TriggerTest, EventsFollowCreationOrderExitsFirst) {
    // Created c0..c3 but placed right to left, so the grid meets them in the opposite order.
    // c4 is created inactive before anything else: it wakes up last but is the oldest.
    GameObject* c4 = scene().Create("c4");
    c4->SetActive(false);
    c4->AddComponent<CircleCollider>(0.3f);
    c4->AddComponent<Listener>("c4");
    std::vector<GameObject*> c;
    // c0 to c3 stand at x = 6.0, 5.9, 5.8 and 5.7, so with radius 0.3 all of them touch each other
    // until c2 is moved away below.
    for (int i = 0; i < 4; ++i) c.push_back(Ball("c" + std::to_string(i), {6.f - 0.1f * i, 0.f}, 0.3f));
    Ball("far", {-3.f, 0.f});
    Place(c[2], {-3.2f, 0.f});  // starts touching "far"
    // Pairs come in the order of their older member and then of the younger one, and within a pair
    // the older side hears first.
    EXPECT_EQ(Frame(), (Events{"c0+c1", "c1+c0", "c0+c3", "c3+c0", "c1+c3", "c3+c1", "c2+far", "far+c2"}));
    // In one frame c2 leaves "far" and joins the others, and c4 wakes up among them.
    Place(c[2], {5.85f, 0.f});
    c4->transform().localPosition = {5.8f, 0.f, 0.f};
    c4->SetActive(true);
    // Both exits come before the first enter. c4 leads the new pairs because its age counts from
    // its creation, not from when it was activated.
    EXPECT_EQ(Frame(), (Events{"c2-far", "far-c2", "c4+c0", "c0+c4", "c4+c1", "c1+c4", "c4+c2", "c2+c4",
                               "c4+c3", "c3+c4", "c0+c2", "c2+c0", "c1+c2", "c2+c1", "c2+c3", "c3+c2"}));
}

TEST_F(TriggerTest, ManyNewContactsStillFollowCreationOrder) {
    // Balls created left to right but placed right to left in one clump: every pair touches. A few
    // pairs and many pairs are put in order differently; both must come out oldest first.
    for (int count : {5, 12}) {
        SCOPED_TRACE(std::to_string(count) + " balls");
        Engine fresh;
        std::vector<GameObject*> balls;
        for (int i = 0; i < count; ++i) {
            GameObject* o = fresh.scene().Create("b" + std::to_string(i));
            // For 12 balls the positions run from 0.24 down to 0.02, a spread of 0.22, well below
            // the 0.6 at which two of them would part.
            o->transform().localPosition = {0.02f * float(count - i), 0.f, 0.f};
            o->AddComponent<CircleCollider>(0.3f);
            o->AddComponent<Listener>(o->name);
        }
        g_events.clear();
        fresh.Step(kStep);
        Events want;
        // Running j from i + 1 names each pair once with the older ball first, which is the order
        // wanted from the system.
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j) {
                const std::string a = "b" + std::to_string(i), b = "b" + std::to_string(j);
                want.push_back(a + "+" + b);
                want.push_back(b + "+" + a);
            }
        EXPECT_EQ(g_events, want);
        g_events.clear();
    }
}

TEST_F(TriggerTest, ComponentsAddedDuringAFrameTakePartAfterTheirStart) {
    // In frame 2, A's spawner moves B away, gives A a second listener and creates a ball on top of
    // A. The new listener misses that frame's exit, and the new ball touches A only from frame 3.
    struct Spawner : Component {
        void Update() override {
            // Acts in the second frame, after the contact between A and B has begun in the first.
            if (Time::frameCount() != 2) return;
            // Updates run before the contacts are worked out, so this move ends the contact within
            // the same frame. "A2" is added in that frame too, but has not started and so does not
            // hear the exit.
            gameObject()->scene()->Find("B")->transform().localPosition = {5.f, 0.f, 0.f};
            gameObject()->AddComponent<Listener>("A2");
            // Created without a position, so it stands at the origin, right on top of A.
            GameObject* o = gameObject()->scene()->Create("late");
            o->AddComponent<CircleCollider>(0.3f);
            o->AddComponent<Listener>("late");
        }
    };
    Ball("A", {0.f, 0.f})->AddComponent<Spawner>();
    Ball("B", {0.3f, 0.f});
    EXPECT_EQ(Frame(), (Events{"A+B", "B+A"}));
    EXPECT_EQ(Frame(), (Events{"A-B", "B-A"}));
    // By now both newcomers have started. "A2" hears the new contact after "A", being the later
    // component on the same object.
    EXPECT_EQ(Frame(), (Events{"A+late", "A2+late", "late+A"}));
}

// The grid must find exactly the pairs a test of every pair finds, whatever the cell size and
// however large the bodies, and keep them right as bodies move.
TEST_F(TriggerTest, ChangingLayersEndsAndStartsContactsAtThePass) {
    GameObject* a = Ball("A", {0.f, 0.f});
    GameObject* b = Ball("B", {0.3f, 0.f});
    Collider* ca = a->GetComponent<Collider>();
    EXPECT_EQ(Frame(), (Events{"A+B", "B+A"}));
    // Still overlapping, but A now leaves B's layer out: the contact ends as if they moved apart.
    ca->layer = 2;
    // B's mask still accepts A. The refusal comes from A's side alone and ends the contact
    // although neither ball has moved.
    ca->mask = Collider::kAllLayers & ~Collider::kDefaultLayer;
    EXPECT_EQ(Frame(), (Events{"A-B", "B-A"}));
    EXPECT_EQ(Frame(), Events{});
    EXPECT_FALSE(triggers().IsTouching(ca, b->GetComponent<Collider>()));
    // Meeting again while overlapping is a new contact.
    ca->mask = Collider::kAllLayers;
    EXPECT_EQ(Frame(), (Events{"A+B", "B+A"}));
}

// A level's few colliders are swept, many go through the grid: both find exactly the pairs that
// testing every pair finds, as colliders move, drop out and come back.
TEST_F(TriggerTest, BroadPhaseFindsWhatEveryPairTestFinds) {
    struct Case {
        int colliders;
        float cell;
    } cases[] = {{160, 0.2f},
                 {160, TriggerSystem::kDefaultCellSize},
                 {160, 7.f},
                 {40, TriggerSystem::kDefaultCellSize}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.colliders) + " colliders, cell size " + std::to_string(k.cell));
        Engine fresh;
        fresh.GetOrAddSystem<TriggerSystem>().SetCellSize(k.cell);
        std::mt19937 rng(1234);
        // Fewer colliders share a smaller field, so that they still meet often.
        const float side = std::sqrt(float(k.colliders) / 160.f);
        std::uniform_real_distribution<float> x(-5.4f * side, 5.4f * side), y(-9.6f * side, 9.6f * side),
            unit(0.f, 1.f);
        std::vector<Collider*> all;
        for (int i = 0; i < k.colliders; ++i) {
            GameObject* o = fresh.scene().Create("o" + std::to_string(i));
            if (i % 3 == 0) {
                // Some boxes are huge: the field boundary and long obstacles.
                float big = i % 27 == 0 ? 12.f : 1.f;
                // For i = 0, 27, 54 and so on the length can come to 12.1, which at a cell size of
                // 0.2 spans dozens of cells. Such a body must still be found by each neighbour,
                // and found once.
                all.push_back(
                    o->AddComponent<BoxCollider>(glm::vec2(0.1f + big * unit(rng), 0.1f + unit(rng))));
                o->transform().localRotation = glm::angleAxis(6.3f * unit(rng), glm::vec3(0, 0, 1));
            } else {
                all.push_back(o->AddComponent<CircleCollider>(0.1f + 0.4f * unit(rng)));
            }
            // One in five is no trigger, so two of these can overlap without making a contact.
            all.back()->isTrigger = i % 5 != 1;
            // A few layers, some of which skip each other.
            if (i % 4 == 1) {
                all.back()->layer = 2;
                // Colliders on layer 2 skip each other but still meet the rest where the other
                // mask allows it.
                all.back()->mask = Collider::kAllLayers & ~2u;
            } else if (i % 4 == 2) {
                all.back()->layer = 4;
                // On layer 4, i = 2, 10, 18 and so on meet every layer, while i = 6, 14, 22 and so
                // on accept layer 4 alone. So some pairs are refused by one side and some by
                // neither.
                all.back()->mask = i % 8 == 2 ? Collider::kAllLayers : 4u;
            }
        }
        auto& t = fresh.GetOrAddSystem<TriggerSystem>();
        for (int round = 0; round < 4; ++round) {
            // Every position is drawn anew in each round, so contacts left from the round before
            // have to end where the pair has parted.
            for (Collider* c : all) c->transform().localPosition = {x(rng), y(rng), 0.f};
            // In the second round some colliders drop out; in the third they are back.
            for (size_t i = 0; i < all.size(); i += 7) all[i]->enabled = round != 1;
            fresh.Step(kStep);
            size_t expected = 0;
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    // The reference answer uses the same Meets and Overlaps as the colliders
                    // themselves, so a difference points to the search for pairs and not to the
                    // geometry. No collider here shares an object or has a parent, so those rules
                    // are not needed.
                    bool want = all[i]->enabled && all[j]->enabled &&
                                (all[i]->isTrigger || all[j]->isTrigger) && all[i]->Meets(*all[j]) &&
                                all[i]->Overlaps(*all[j]);
                    expected += want;
                    // Stops at the first wrong pair, as 160 colliders make 12720 pairs and one
                    // mistake could otherwise fill the output.
                    ASSERT_EQ(t.IsTouching(all[i], all[j]), want)
                        << "round " << round << " pair " << i << ", " << j;
                }
            // The loop above asks about known pairs; the total also catches a contact that is held
            // twice or left over.
            EXPECT_EQ(t.contactCount(), expected);
            EXPECT_GT(expected, size_t(k.colliders) / 8);  // the scene really has contacts to find
        }
    }
}

}  // namespace
}  // namespace lumo::test

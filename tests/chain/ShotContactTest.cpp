#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chain/ContactLayers.h"
#include "chain/GameState.h"
#include "chain/KhienBall.h"
#include "chain/MatchFixture.h"
#include "chain/Projectile.h"
#include "platform/BoxCollider.h"
#include "platform/CircleCollider.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/TriggerSystem.h"
#include "services/Sound.h"
#include "support/ScopedAudio.h"
#include "support/ScopedPrefs.h"

namespace lumo::test {
namespace {

using Type = Sphere::Type;
using Status = Sphere::Status;
using State = GameState::State;

int Tokens(State s) {
    int n = 0;
    for (State t : GameState::states()) n += t == s;
    return n;
}

// Contacts through the real trigger pass, on a chain that stands still unless a test moves it.
class ShotContactTest : public MatchTest {
protected:
    ScopedPrefs prefs;
    ScopedAudio audio;

    void SetUp() override {
        MatchTest::SetUp();
        scene().Create("services")->AddComponent<Sound>();
    }

    // A shot of `type` that reaches `contact` (flying along `direction`) in the next frame.
    Sphere* Fire(Type type, glm::vec3 contact, glm::vec3 direction, int colorIndex = 0) {
        GameObject* o = scene().Create("shot");
        o->tag = "Sphere";
        o->AddComponent<CircleCollider>(Sphere::RADIUS);
        Sphere* s = o->AddComponent<Sphere>();
        s->type = type;
        s->colorIndex = colorIndex;
        s->flyingDirection = glm::normalize(direction);
        o->transform().SetPosition(contact - s->flyingDirection * (Sphere::FLYING_SPEED * kStep));
        s->Fly();
        return s;
    }
    // Straight down onto the ball, `dx` beside its centre, touching it at once.
    Sphere* FireDownOnto(Type type, const Sphere* ball, float dx, int colorIndex = 0) {
        const glm::vec3 at = ball->transform().position();
        const float dy = std::sqrt(0.5f * 0.5f - dx * dx);
        return Fire(type, at + glm::vec3(dx, dy, 0), {0, -1, 0}, colorIndex);
    }
    std::vector<std::string> Sounds() {
        std::vector<std::string> out;
        for (const AudioPlayRecord& p : audio.backend().plays()) out.push_back(p.clip);
        return out;
    }
    // Frames until the joining shot has become a chain ball (at most a second).
    void UntilJoined(const Sphere* shot) {
        for (int i = 0; i < 60 && shot->status == Status::Joining; ++i) Step();
    }
};

// A plain shot slides in beside the ball it touched, on the side the insertion rule picks, pushes the
// part in front on, and is matched once it has joined.
TEST_F(ShotContactTest, AShotJoinsBesideTheBallItTouches) {
    struct Case {
        const char* name;
        const char* chain;
        int touched;
        float dx;  // where the shot comes down, from the touched ball's centre (+x is the hole)
        Type shot;
        const char* joined;  // the chain once the shot has joined (before matching)
        const char* after;   // once matched
    };
    const Case cases[] = {
        {"in front", "GBY", 1, 0.2f, Type::Sphere4, "GRBY", "GRBY"},
        {"behind", "GBY", 1, -0.2f, Type::Sphere4, "GBRY", "GBRY"},
        {"in front of the head", "BY", 0, 0.2f, Type::Sphere4, "RBY", "RBY"},
        {"behind the tail", "GB", 1, -0.2f, Type::Sphere4, "GBR", "GBR"},
        {"completing a run of three", "GRRB", 1, -0.2f, Type::Sphere4, "GRRRB", "G|B"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Sphere*> balls = Chain(k.chain);
        Sphere* shot = FireDownOnto(k.shot, balls[size_t(k.touched)], k.dx);
        audio.backend().ClearPlays();
        Step();
        ASSERT_EQ(shot->status, Status::Joining);
        EXPECT_EQ(shot->controller.get(), chain);
        EXPECT_EQ(Tokens(State::Flying), 0);
        EXPECT_EQ(Tokens(State::Joining), 1);
        EXPECT_EQ(Sounds(), std::vector<std::string>{"Hit"});
        // The list already holds the shot; the chain in front of it was cut to make room.
        std::string listed;
        for (const Ref<Sphere>& r : chain->spheres) listed += Letter(r->type);
        EXPECT_EQ(listed, k.joined);
        const int at = shot->IndexInList();
        if (at > 0 && shot->jointLeader) {
            EXPECT_EQ(shot->jointLeader.get(), chain->spheres[size_t(at - 1)].get());
            EXPECT_EQ(shot->jointLeader->follower(), nullptr);
            EXPECT_TRUE(shot->jointLeader->GetHead()->pushing);
        }
        UntilJoined(shot);
        EXPECT_EQ(Text(), k.after);
        EXPECT_TRUE(GameState::IsNormal());
        ClearChain();
    }
}

// Special shots act on the balls around the touched one instead of joining.
TEST_F(ShotContactTest, SpecialShotsActOnTheBallsAround) {
    struct Case {
        const char* name;
        const char* chain;
        int touched;
        Type shot;
        int colorIndex;
        const char* after;  // once every effect has played out
        int targetsLeft;    // Sphere::a, from 2
        std::vector<std::string> sounds;
    };
    const Case cases[] = {
        // Four on each side go; ice loses a layer instead; a target counts down.
        {"breaker", "YBBiBBRBBBBY", 5, Type::BanhSet, 0, "Y|B|Y", 2, {"ChangeColor"}},
        {"breaker on targets", "YCBRBBCY", 3, Type::BanhSet, 0, "", 0, {"ChangeColor"}},
        {"breaker stops before a pusher behind", "GGRBUG", 2, Type::BanhSet, 0, "UG", 2, {"ChangeColor"}},
        // Two on each side take the shot's colour, targets excepted; nothing explodes by itself.
        {"colour", "GKhYBBBG", 3, Type::Color, 3, "GRRRRRG", 2, {"ChangeColor"}},
        {"colour skips a target", "GCBBBG", 2, Type::Color, 3, "RCRRRG", 2, {"ChangeColor"}},
        // A bomb blows up two on each side and the touched ball on the next step.
        {"bomb on a two-ball segment", "GG|RB|YY", 2, Type::Bomb, 0, "GG|YY", 2, {"Explosion", "Match"}},
        {"bomb in a long chain", "YBGRBGY", 3, Type::Bomb, 0, "Y|Y", 2, {"Explosion", "Match"}},
        // Any other shot destroys a target ball it touches.
        // The two ends match across the gap: the front one rolls back at once.
        {"target", "RCR", 1, Type::Sphere2, 0, "R|R", 1, {"Explosion", "Bang"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sphere::a() = 2;
        std::vector<Sphere*> balls = Chain(k.chain);
        Ref<Sphere> shot = FireDownOnto(k.shot, balls[size_t(k.touched)], 0.f, k.colorIndex);
        audio.backend().ClearPlays();
        Step(2);
        EXPECT_FALSE(shot) << "the shot is used up";
        EXPECT_EQ(Text(), k.after);
        EXPECT_EQ(Sphere::a(), k.targetsLeft);
        EXPECT_EQ(Sounds(), k.sounds);
        EXPECT_EQ(Tokens(State::Flying), 0);
        EXPECT_EQ(Tokens(State::Joining), 0);
        ClearChain();
    }
}

// A shot that meets a pusher first flies on and, if it then joins with no ball in front, replaces
// the pusher when its join ends.
TEST_F(ShotContactTest, APusherTouchedOnTheWayIsRememberedUntilLeft) {
    std::vector<Sphere*> balls = Chain("RG");
    Sphere* pusher = Ball<Pusher>(17.2f, std::nullopt, false);
    pusher->gameObject()->tag = "Sphere";
    chain->Insert(pusher, 0);
    chain->listPushers.push_back(pusher);
    Sphere* shot = Fire(Type::Sphere2, pusher->transform().position() + glm::vec3(0, 0.45f, 0), {0, -1, 0});
    Step();
    EXPECT_EQ(shot->touchedPusher.get(), pusher);
    EXPECT_EQ(shot->status, Status::Flying);
    Step(6);  // out the other side
    EXPECT_EQ(shot->touchedPusher.get(), nullptr);
    EXPECT_EQ(shot->status, Status::Flying);
}

// Balls rolling behind a head skip each other and the field boundary; heads, shots and joining balls
// still meet them.
TEST_F(ShotContactTest, RollingBallsSkipTheirNeighboursAndTheBoundary) {
    GameObject* field = scene().Create("bound");
    field->transform().SetPosition({10, 0, 0});
    auto* bound = field->AddComponent<BoxCollider>(glm::vec2(30, 10));
    bound->layer = ContactLayers::kBoundary;
    // Closer than one spacing, so each ball overlaps the next.
    Sphere* a = Ball(12.f, Type::Sphere1);
    Sphere* b = Ball(11.6f, Type::Sphere2);
    Sphere* c = Ball(11.2f, Type::Sphere3);
    Link({a, b, c});
    for (Sphere* x : {a, b, c}) x->gameObject()->tag = "Sphere";
    Sphere* shot = Fire(Type::Sphere4, c->transform().position() + glm::vec3(0, 0.5f, 0), {0, -1, 0});
    Step(2);  // the chain step puts the balls on their layers; the next pass reads them
    const auto* ca = a->gameObject()->GetComponent<Collider>();
    const auto* cb = b->gameObject()->GetComponent<Collider>();
    const auto* cc = c->gameObject()->GetComponent<Collider>();
    const auto* cs = shot->gameObject()->GetComponent<Collider>();
    EXPECT_EQ(ca->layer, ContactLayers::kChainHead);
    EXPECT_EQ(cb->layer, ContactLayers::kChainBall);
    EXPECT_EQ(cs->layer, Collider::kDefaultLayer) << "a joining ball keeps meeting everything";
    ASSERT_EQ(shot->status, Status::Joining);
    const TriggerSystem& t = engine.GetOrAddSystem<TriggerSystem>();
    EXPECT_FALSE(t.IsTouching(cb, cc));
    EXPECT_TRUE(t.IsTouching(ca, cb)) << "a head hears the balls of its chain";
    EXPECT_TRUE(t.IsTouching(cs, cc));
    for (const Collider* x : {ca, cb, cc}) EXPECT_FALSE(t.IsTouching(x, bound));
    EXPECT_TRUE(t.IsTouching(cs, bound));
}

// The head of a rear segment that reaches the tail of the one in front links up. Only a meeting of
// two segments moving towards each other (a roll-back) runs the match test, on the next step.
TEST_F(ShotContactTest, SegmentsThatMeetMergeAndAReverseIsMatched) {
    struct Case {
        const char* name;
        const char* chain;
        int frontTail;
        float frontSpeed;
        int frontDirection;
        float rearSpeed;
        const char* after;
        bool matched;
    };
    const Case cases[] = {
        {"catching up", "GR|RRB", 1, 0.f, 1, 2.f, "GRRRB", false},
        {"rolled back onto it", "GR|RRB", 1, Sphere::REVERSE_SPEED, -1, 0.f, "G|B", true},
        {"rolled back, no match", "GR|BBG", 1, Sphere::REVERSE_SPEED, -1, 0.f, "GRBBG", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        std::vector<Sphere*> balls = Chain(k.chain);
        Step();  // past the heads' entry ease
        for (Sphere* b : balls) b->tweeningTo.reset();
        Sphere* tail = balls[size_t(k.frontTail)];
        for (Sphere* x = tail; x; x = x->leader()) {
            x->SetSpeedAtOnce(k.frontSpeed);
            x->SetDirection(k.frontDirection);
        }
        Sphere* rear = balls[size_t(k.frontTail + 1)];
        for (Sphere* x = rear; x; x = x->follower()) x->SetSpeedAtOnce(k.rearSpeed);
        if (k.frontDirection < 0) chain->Reverse(tail, false);  // the chain holds the reverse's token
        for (int i = 0; i < 120 && rear->isHeader(); ++i) Step();
        ASSERT_EQ(rear->leader(), tail);
        EXPECT_EQ(tail->direction(), 1) << "the front segment takes the rear head's direction";
        EXPECT_EQ(tail->speed, k.rearSpeed);
        Step();
        EXPECT_EQ(Text(), k.after);
        EXPECT_EQ(chain->matchRequests.size(), k.matched ? 1u : 0u);
        EXPECT_FALSE(GameState::IsReversing());
        ClearChain();
    }
}

// A segment rolled back by a reverse that reaches the segment behind while that one is in a
// backward roll: the reverse ends there (its token goes, the seam is matched), and the joined
// segment goes on in the rear head's roll, which the roll's end turns forward again.
TEST_F(ShotContactTest, AReverseThatMeetsASegmentInABackwardRollEndsThere) {
    std::vector<Sphere*> balls = Chain("GR|BBG");
    Step();  // past the heads' entry ease
    for (Sphere* b : balls) b->tweeningTo.reset();
    Sphere* tail = balls[1];
    Sphere* rear = balls[2];
    chain->Reverse(tail, false);  // the chain holds the reverse's token
    rear->SetSpeedAtOnce(1.f);
    rear->BeginBackwarding();
    for (int i = 0; i < 120 && rear->isHeader(); ++i) Step();
    ASSERT_EQ(rear->leader(), tail);
    Sphere* head = balls[0];
    EXPECT_EQ(head->direction(), -1);
    EXPECT_EQ(head->speed, Sphere::BACKWARD_SPEED);
    EXPECT_TRUE(head->isBackwarding) << "the roll goes with the speed the front head took";
    EXPECT_EQ(head->speedBeforeBackwarding, 1.f);
    Step();
    EXPECT_FALSE(GameState::IsReversing());
    EXPECT_EQ(chain->matchRequests.size(), 1u);
    // (The seam's match test stops the segment when its tail is the last ball with the entry free.)
    ClearChain();

    // Without a match test in between, the joined segment turns forward when the roll ends.
    balls = Chain("GR|BBG");
    Step();
    for (Sphere* b : balls) b->tweeningTo.reset();
    for (Sphere* x = balls[1]; x; x = x->leader()) {
        x->SetSpeedAtOnce(Sphere::REVERSE_SPEED);
        x->SetDirection(-1);
    }
    balls[2]->SetSpeedAtOnce(1.f);
    balls[2]->BeginBackwarding();
    for (int i = 0; i < 120 && balls[2]->isHeader(); ++i) Step();
    ASSERT_EQ(balls[2]->leader(), balls[1]);
    chain->EndBackwarding();
    EXPECT_EQ(balls[0]->direction(), 1);
    EXPECT_EQ(balls[0]->speed, 1.f);
    ClearChain();
}

// A joining shot that lacks its leader takes the list ball in front that it touches, and pushes it
// on; a pusher there is marked to be replaced instead.
TEST_F(ShotContactTest, AJoiningShotPicksUpAMissingPartner) {
    for (const char* text : {"GB|R", "GU|R"}) {
        SCOPED_TRACE(text);
        std::vector<Sphere*> balls = Chain(text);
        Sphere* front = balls[1];
        Sphere* rear = balls[2];
        // Sliding in front of the rear segment's head, just behind the tail of the front one.
        GameObject* o = scene().Create("shot");
        o->tag = "Sphere";
        o->AddComponent<CircleCollider>(Sphere::RADIUS);
        Sphere* shot = o->AddComponent<Sphere>();
        shot->type = Type::Sphere4;
        shot->controller = chain;
        shot->pathIndex = rear->pathIndex;
        o->transform().SetPosition(front->transform().position() - glm::vec3(0.45f, 0, 0));
        shot->BeginJoining();
        shot->jointFollower = rear;
        chain->Insert(shot, 2);
        shot->beginJointTime = Time::time();
        engine.Step(kStep);  // the contact, before the chain step lets the join complete
        if (front->type == Type::Pusher) {
            EXPECT_EQ(shot->jointLeader.get(), nullptr);
            EXPECT_TRUE(shot->pendingReplacingPusher);
            EXPECT_FALSE(balls[0]->pushing);
        } else {
            EXPECT_EQ(shot->jointLeader.get(), front);
            EXPECT_EQ(balls[0]->speed, Sphere::PUSH_SPEED);
            EXPECT_TRUE(balls[0]->pushing);
        }
        ClearChain();
        scene().Destroy(o);
    }
}

// Shield balls: a shot of the shield's colour removes it, any other cracks it, and a cracked shield
// goes with the next shot of any kind. The shot is used up every time.
TEST_F(ShotContactTest, ShotsBreakShields) {
    struct Case {
        KhienBall::Type shield;
        Type shot;
        bool removed;
        const char* sound;
    };
    using K = KhienBall::Type;
    const Case cases[] = {
        {K::Shield3, Type::Sphere3, true, "Match"},         {K::Shield3, Type::Sphere2, false, "ChangeColor"},
        {K::Shield3, Type::Bomb, false, "ChangeColor"},     {K::ShieldBroken, Type::Sphere2, true, "Match"},
        {K::ShieldBroken, Type::MultiColor, true, "Match"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.shield));
        SCOPED_TRACE(int(k.shot));
        Ref<GameObject> so = scene().Create("shield");
        so->tag = "Shield";
        so->AddComponent<CircleCollider>(Sphere::RADIUS);
        so->AddComponent<SpriteRenderer>();
        auto* shield = so->AddComponent<KhienBall>();
        shield->type = k.shield;
        so->transform().SetPosition({3, 5, 0});
        Sphere* shot = Fire(k.shot, {3, 5.45f, 0}, {0, -1, 0});
        audio.backend().ClearPlays();
        Step();
        EXPECT_EQ(shot->status, Status::Destroyed);
        EXPECT_EQ(!so, k.removed);
        if (!k.removed) {
            EXPECT_EQ(shield->type, K::ShieldBroken);
            EXPECT_EQ(so->GetComponent<SpriteRenderer>()->sprite, registry->BrokenShield[size_t(k.shield)]);
        }
        EXPECT_EQ(Sounds(), std::vector<std::string>{k.sound});
        EXPECT_TRUE(GameState::IsNormal());
        if (so) scene().Destroy(so.get());
        Step(30);
        GameState::Init();
    }
}

// Tower and boss shots coat a chain ball with ice or a protective layer, within limits.
TEST_F(ShotContactTest, TowerAndBossShotsCoatChainBalls) {
    using E = ProjectileEffect;
    struct Case {
        const char* name;
        ProjectileEffect effect;
        const char* ball;  // one ball, written as in a chain
        const char* after;
        bool projectileUsed;
    };
    const Case cases[] = {
        {"lightning freezes", E::Lightning, "R", "Ri", false},
        {"lightning on ice", E::Lightning, "Ri", "Ri", false},
        {"lightning on a target", E::Lightning, "C", "C", false},
        {"fire protects", E::Protect, "R", "Rp", true},
        {"fire protects twice", E::Protect, "Rp", "Rpp", true},
        {"fire stops at two", E::Protect, "Rpp", "Rpp", false},
        {"fire does not reach ice", E::Protect, "Ri", "Ri", false},
        {"fire spares special balls", E::Protect, "W", "W", false},
        {"ice fire freezes up to three", E::Freeze, "Rii", "Riii", true},
        {"ice fire stops at three", E::Freeze, "Riii", "Riii", false},
        {"ice fire does not reach protection", E::Freeze, "Rp", "Rp", false},
        {"stunning fire passes balls by", E::Stun, "R", "R", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Sphere* ball = Chain(k.ball)[0];
        Ref<GameObject> p = scene().Create("projectile");
        // Every shot carries boss 3's old tag: the effect alone decides.
        p->tag = "Boss3Fire";
        p->AddComponent<Projectile>(k.effect);
        auto* volume = p->AddComponent<CircleCollider>(0.1f);
        p->transform().SetPosition(ball->transform().position());
        Step();
        EXPECT_EQ(Text(), k.after);
        EXPECT_EQ(!volume->enabled, k.projectileUsed);
        const bool iced = ball->iceLayer > 0, guarded = ball->protectLayer > 0;
        EXPECT_EQ(bool(ball->iceCover), iced);
        EXPECT_EQ(bool(ball->protectCover), guarded);
        Step(6);
        EXPECT_EQ(!p, k.projectileUsed);
        if (p) scene().Destroy(p.get());
        ClearChain();
    }
    // A shot without its component does nothing, however it is tagged.
    for (const char* tag : {"Boss3Fire", "IceFire", "thunder"}) {
        SCOPED_TRACE(tag);
        Sphere* ball = Chain("R")[0];
        Ref<GameObject> p = scene().Create("projectile");
        p->tag = tag;
        auto* volume = p->AddComponent<CircleCollider>(0.1f);
        p->transform().SetPosition(ball->transform().position());
        Step();
        EXPECT_EQ(Text(), "R");
        EXPECT_TRUE(volume->enabled);
        scene().Destroy(p.get());
        ClearChain();
    }
}

// A lightning strike freezes a chain ball and took no flight token of its own, so it gives none
// back: a shot in the air keeps its flight and the cannon keeps waiting for it.
TEST_F(ShotContactTest, ALightningStrikeLeavesTheFlightOfAShotInTheAir) {
    for (bool shotInTheAir : {false, true}) {
        SCOPED_TRACE(shotInTheAir ? "a shot in the air" : "nothing in the air");
        GameState::Init();
        Sphere* ball = Chain("R")[0];
        Ref<Sphere> shot = shotInTheAir ? Fire(Type::Sphere2, {-10.f, 10.f, 0.f}, {0, 1, 0}) : nullptr;
        Ref<GameObject> p = scene().Create("projectile");
        p->AddComponent<Projectile>(ProjectileEffect::Lightning);
        p->AddComponent<CircleCollider>(0.1f);
        p->transform().SetPosition(ball->transform().position());
        Step();
        EXPECT_GT(ball->iceLayer, 0) << "the strike landed";
        EXPECT_EQ(GameState::IsNormal(), !shotInTheAir);
        if (shot) {
            EXPECT_TRUE(shot->holdsFlight());
            shot->MyDestroy();
        }
        scene().Destroy(p.get());
        ClearChain();
        Step();
        EXPECT_TRUE(GameState::IsNormal());
    }
}

}  // namespace
}  // namespace lumo::test

#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "chain/InsertionSide.h"
#include "chain/Sphere.h"

namespace lumo {

// Chooses where the cannon should send a ball, from a picture of the field: the chains with their
// balls' places, motion, colours and links, and the cannon. For every candidate aim it follows the
// straight flight (the first ball it would touch, leading moving balls), takes the side the contact
// rule would pick, and plays the insertion forward on the chain's list: the run it makes, the runs
// that meet when the gap closes, the pairs it builds or breaks. It reads only the view.
//
// Prepare works out, once per picture, each ball's motion around the moment a shot can reach it and
// the aims that can touch it at all (a window of directions from the cannon, or of places on the
// bar), so a flight is tested only against the balls whose window holds its aim. The planner keeps
// its working lists from one picture to the next, so planning again allocates nothing new.
class ShotPlanner {
public:
    using Type = Sphere::Type;
    static constexpr float FRAME = 1.f / 60.f;
    // Centre distance at which a shot touches a ball.
    static constexpr float TOUCH = 2 * Sphere::RADIUS;
    // A best shot worth less than this does harm (it pushes the chain on without making anything):
    // the ball is sent off the field instead, when a way out touches nothing.
    static constexpr float DISCARD_BELOW = 0.f;

    struct Ball {
        glm::vec3 position{0.f};
        glm::vec3 velocity{0.f};  // per second, as seen over the last frame
        Type type = Type::Sphere1;
        bool linkedFront = false;  // its leader is the ball before it in the list
        float toHole = 0;          // track length left to the hole
        // The contact rule's candidate places beside it, now.
        InsertionSide::Places places{};
        int ice = 0;      // ice and protective layers together
        uint64_t id = 0;  // the same ball keeps its id from one picture to the next
        // Where it will be every FUTURE_STEP seconds from now along its track, at its present speed
        // (empty: where it is now, moving at `velocity`).
        std::vector<glm::vec3> future;
        float reach = 0;  // how far from `position` it gets along `future`
        glm::vec3 At(float t) const;
        glm::vec3 VelocityAt(float t) const;
    };
    static constexpr float FUTURE_STEP = 0.2f;
    static constexpr int FUTURE_STEPS = 14;
    struct Chain {
        std::vector<Ball> balls;  // index 0 nearest the hole
    };
    struct Cannon {
        glm::vec3 pivot{0.f};      // what turns (Rotate) or slides (bar)
        float muzzleDistance = 0;  // a shot leaves this far from the pivot along its direction
        bool bar = false;          // fires straight up from a place on the bar
        float barLow = -4.5f, barHigh = 4.5f;
    };
    // A field item lying still: a shot that comes within `reach` of it is taken by it.
    struct FieldItem {
        glm::vec3 position{0.f};
        float reach = 0;
        int kind = 0;  // its ItemKind
        uint64_t id = 0;
    };
    struct View {
        std::vector<Chain> chains;
        std::vector<FieldItem> items;
        Cannon cannon;
        // The field a shot stays in; past it the boundary removes the shot.
        glm::vec2 fieldHalf{5.4f, 9.6f};
    };

    struct Plan {
        bool valid = false;
        glm::vec3 direction{0.f, 1.f, 0.f};
        glm::vec3 aim{0.f};  // a world point on the flight line (bar: the cannon's place in x)
        float value = 0;
        int chain = -1, ball = -1;  // the ball the shot touches first; -1: off the field or an item
        int item = -1;              // the item that takes the shot
        InsertionSide::Side side = InsertionSide::Side::Back;
        int exploded = 0;   // balls that go, reactions included
        int reactions = 0;  // runs that burst after the first, as gaps close
        int run = 0;        // the run the shot makes, or a colour-changer paints
        // Who the shot touches first and who it was aimed beside, by id, and how far along the track
        // from the aimed ball's centre: what a later look needs to aim it again.
        uint64_t target = 0, aimedAt = 0;
        float offset = 0;
    };

    // Where the first ball touched along a flight lies, and when.
    struct Hit {
        int chain = -1, ball = -1;
        int item = -1;  // an item takes the shot first (chain and ball: none)
        float time = 0;
        glm::vec3 shot{0.f};  // the shot's centre at contact
    };

    // What a shot of `shot` type does when it goes in at list place `at` of a chain, linked to the
    // ball in front when `linkFront` and to the ball behind when `linkBack`.
    struct Outcome {
        int run = 0;  // the run the shot makes (itself included)
        int exploded = 0;
        int reactions = 0;
        bool splitsPair = false;  // it went between two balls of another colour that were linked
    };
    // A chain ball as an insertion sees it.
    struct Bead {
        Type type = Type::Sphere1;
        bool linked = false;   // linked to the bead before it
        bool covered = false;  // ice or a protective layer: it loses a layer instead of going
    };

    // Reads `view`, which must stay unchanged until the next Prepare.
    void Prepare(const View& view);
    // The best shot of a ball of `shot` type (a colour-changer paints `colour`), or an invalid plan
    // when no aim touches a ball.
    Plan Best(Type shot, int colour = -1);
    // Aims `plan` again on the prepared picture (the chain has moved since it was made): true, with
    // the aim renewed, when the shot still lands in the same place of the chain and bursts no fewer
    // balls; false when the ball it touched or the one aimed beside has gone, or the line is no
    // longer clear.
    bool Recheck(Plan& plan, Type shot, int colour = -1);
    // Follows a flight from `origin` along `direction` (bar: straight up from x = origin.x). Flights
    // from the muzzle are tested against the balls in their window only.
    Hit Trace(glm::vec3 origin, glm::vec3 direction);
    // The same flight tested against every ball: what the windows must agree with.
    Hit TraceEveryBall(glm::vec3 origin, glm::vec3 direction);

    // What a shot taken by an item of `kind` is worth, with the chains as they are: the items that
    // hold the chains back count when a chain is near the hole, those that make special balls count
    // against the loaded ball's own best shot.
    float ItemWorth(int kind) const;
    // Track left to the hole from the nearest chain front (a large number without chains).
    float FrontToHole() const;

    // The chain as beads, into `out`.
    static void Beads(const Chain& chain, std::vector<Bead>& out);
    static Outcome Insert(const Bead* line, int size, int at, bool linkFront, bool linkBack, Type shot);
    static bool IsColour(Type t) { return int(t) >= 0 && int(t) <= int(Type::Sphere5); }

    // Flights followed and balls tested against them since the planner was made.
    long flights() const { return flights_; }
    long ballTests() const { return ballTests_; }

private:
    // A ball around the moment a shot can reach it: straight motion b0 + bv t through its place then.
    struct Motion {
        int chain = 0, ball = 0;
        glm::vec3 b0{0.f}, bv{0.f};
    };

    // What a flight meets: the shots of every type sent along it meet the same, so a picture's
    // flights are followed once however many shot types are weighed on it.
    struct Flight {
        bool known = false;
        Hit hit;
        InsertionSide::Side side = InsertionSide::Side::Back;  // when it touches a ball
    };
    // One of Best's aims (beside a ball, or at an item) with its flights: the straight one, then its
    // two aiming-error neighbours. Best goes through the aims in the same order for every shot type.
    struct Aim {
        bool known = false, possible = false;
        glm::vec3 origin{0.f}, dir{0.f}, aim{0.f};
        Flight flights[3];
    };

    // The aim beside `ball`: false when no flight can be sent there.
    bool AimBeside(const Ball& ball, float offset, Aim& out) const;
    bool AimAtItem(int item, Aim& out) const;
    // Best's aim number `at` on this picture (a blank one the first time), and `at` moves on.
    Aim* NextAim(size_t& at);
    // `memo`, when given, keeps the aim and its flights for the next shot type on this picture.
    void Consider(Type shot, const Ball& ball, float offset, Plan& best, Aim* memo = nullptr);
    void ConsiderItem(Type shot, int item, Plan& best, Aim* memo);
    // Follows the flight and its aiming-error neighbours, and keeps it in `best` when it is better
    // (then true). `flights` holds what the three flights met, as far as they were followed.
    bool Try(Type shot, glm::vec3 origin, glm::vec3 dir, glm::vec3 aim, Plan& best, Flight* flights);
    // A bomb (linked balls within two places go) or a breaker (within four, iced ones lose a layer)
    // touching ball `at` of a chain.
    static Outcome Blast(const Bead* beads, int n, int at, int radius, bool reacts);
    // A colour-changer touching ball `at`: the linked balls within two places take `colour`; `run`
    // is the run of that colour it leaves.
    static Outcome Paint(const Bead* beads, int n, int at, Type colour);
    void TestItems(glm::vec3 origin, glm::vec3 s, Hit& best, float& bestTime) const;
    // The flight from `origin` along `dir`: false when it touches nothing.
    bool Evaluate(Type shot, glm::vec3 origin, glm::vec3 dir, float& value, Plan& plan, Flight& flight);
    float Value(const Hit& hit, const Outcome& o, Type shot) const;
    // The window a flight from `origin` along `dir` falls in; -1: none (every ball is tested).
    int WindowOf(glm::vec3 origin, glm::vec3 dir) const;
    void Test(const Motion& m, glm::vec3 origin, glm::vec3 s, Hit& best, float& bestTime, float& bestDepth);
    Hit Finish(Hit best, float bestTime, glm::vec3 origin, glm::vec3 s) const;
    const Ball* Find(uint64_t id, int& chain, int& ball) const;

    const View* view_ = nullptr;
    std::vector<Motion> motions_;
    std::vector<int> windowStart_;  // per window, where its motions start in windowItems_
    std::vector<int> windowItems_;
    std::vector<int> spanLow_, spanHigh_;  // per motion, its windows (none when low > high)
    std::vector<int> spanFill_;
    std::vector<Bead> beads_;
    std::vector<int> chainStart_;  // where each chain's beads start
    std::vector<Aim> aims_;        // Best's aims on this picture, as far as they are known
    long flights_ = 0, ballTests_ = 0;
    int paint_ = -1;  // the colour a colour-changer shot paints
};

}  // namespace lumo

#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "chain/InsertionSide.h"
#include "chain/Sphere.h"

namespace lumo {

// Chooses where the cannon should send a ball, from a picture of the field: the chains with their
// balls' places, motion, colours and links, and the cannon. For every candidate aim it follows the
// straight flight (the first ball it would touch, leading moving balls), takes the side the contact
// rule would pick, and plays the insertion forward on the chain's list: the run it makes, the runs
// that meet when the gap closes, the pairs it builds or breaks. Pure: it reads only the view.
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
        int ice = 0;  // ice and protective layers together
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
    struct View {
        std::vector<Chain> chains;
        Cannon cannon;
        // The field a shot stays in; past it the boundary removes the shot.
        glm::vec2 fieldHalf{5.4f, 9.6f};
    };

    struct Plan {
        bool valid = false;
        glm::vec3 direction{0.f, 1.f, 0.f};
        glm::vec3 aim{0.f};  // a world point on the flight line (bar: the cannon's place in x)
        float value = 0;
        int chain = -1, ball = -1;  // the ball the shot touches first; -1: off the field
        InsertionSide::Side side = InsertionSide::Side::Back;
        int exploded = 0;   // balls that go, reactions included
        int reactions = 0;  // runs that burst after the first, as gaps close
    };

    // Where the first ball touched along a flight lies, and when.
    struct Hit {
        int chain = -1, ball = -1;
        float time = 0;
        glm::vec3 shot{0.f};  // the shot's centre at contact
    };

    // The best shot of a ball of `shot` type, or an invalid plan when no aim touches a ball.
    static Plan Best(const View& view, Type shot);
    // Follows a flight along `direction` (bar: straight up from x = aim.x).
    static Hit Trace(const View& view, glm::vec3 origin, glm::vec3 direction);
    // What a shot of `shot` type does when it goes in at list place `at` of `chain`, linked to the
    // ball in front when `linkFront` and to the ball behind when `linkBack`.
    struct Outcome {
        int run = 0;  // the run the shot makes (itself included)
        int exploded = 0;
        int reactions = 0;
        bool splitsPair = false;  // it went between two balls of another colour that were linked
    };
    static Outcome Insert(const Chain& chain, int at, bool linkFront, bool linkBack, Type shot);
    static bool IsColour(Type t) { return int(t) >= 0 && int(t) <= int(Type::Sphere5); }

private:
    static void Consider(const View& view, Type shot, const Ball& ball, glm::vec3 offset, Plan& best);
    // The flight from `origin` along `dir`: false when it touches nothing.
    static bool Evaluate(const View& view, Type shot, glm::vec3 origin, glm::vec3 dir, float& value,
                         Plan& plan);
    static float Value(const View& view, const Hit& hit, const Outcome& o, Type shot);
};

}  // namespace lumo

#pragma once
#include <glm/glm.hpp>

namespace lumo {

class Sphere;

// Which side of a touched chain ball a shot slides in on. The two candidate places are one spacing in
// front of and behind the touched ball along its track. The nearer place wins when it is nearer by
// FACTOR; otherwise the other place wins only when the flight points at it more sharply by FACTOR.
// The shot's own contact handler uses this, and so can anything that wants to know where a shot
// would land (the autoplayer).
class InsertionSide {
public:
    enum class Side { Front, Back };
    static constexpr float FACTOR = 1.5f;

    struct Places {
        glm::vec3 front;  // towards the hole
        glm::vec3 back;   // towards the track's entry
    };

    // d1, d2: shot to the front and back place; a1, a2: degrees between the flight and the way to
    // the front and back place.
    static Side Choose(float d1, float d2, float a1, float a2);
    // The places next to `touched` along its controller's track. Near either end of the track,
    // where one of them does not exist, both become straight offsets along the way the ball heads.
    static Places CandidatePlaces(const Sphere& touched);
    // The side a shot at `shot`, flying along `flyingDirection`, takes next to `touched`.
    static Side For(const Sphere& touched, glm::vec3 shot, glm::vec3 flyingDirection);
    static Side For(const Places& places, glm::vec3 shot, glm::vec3 flyingDirection);
    // Unsigned angle in degrees between two vectors; 0 when either is (nearly) zero.
    static float AngleDegrees(glm::vec3 a, glm::vec3 b);
};

}  // namespace lumo

#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "chain/ChainEvents.h"
#include "chain/ChainTemplates.h"
#include "chain/GameState.h"
#include "chain/SphereType.h"
#include "platform/ObjectId.h"

namespace lumo {

class GameObject;
struct Attacks;

// What lives for one level and the chain code shares: created with the level scene, gone with it,
// so nothing of one level reaches the next. The level's own context (LevelContext) is one of these;
// the chain sees only this part of it.
//
// Chain code runs only inside a live context. With none (a test that builds a chain without a level
// scene and forgot its context) Get() stops the program with a log line saying so, rather than
// letting one level's state live on in statics. Tests give their scene a LevelContext, or hold a
// context of their own for as long as the chain lives.
class ChainContext {
public:
    // The live level's context, or nullptr outside a level (and once it is torn down).
    static ChainContext* Current();
    // The live context; with none the program stops (see above).
    static ChainContext& Get();

    ChainContext(const ChainContext&) = delete;
    ChainContext& operator=(const ChainContext&) = delete;

    // ---- events out, templates and level state in ----
    // What the chain raises for the level. Cleared first when the level goes, so an event raised
    // while the level is torn down reaches nobody.
    ChainEvents events;
    // What the chain makes its balls and effects from; filled by the level.
    ChainTemplates templates;
    // Set by the level once it has ended (won or lost).
    bool levelOver = false;
    // The object that lives exactly as long as the level: chain-wide timers hang on it.
    ObjectId lifetime;

    // The live context's events and templates; nullptr outside a level, so chain code with no
    // context raises nothing and makes nothing.
    static ChainEvents* Events() { return current_ ? &current_->events : nullptr; }
    static const ChainTemplates* Templates() { return current_ ? &current_->templates : nullptr; }
    // Tells this context from any other, also from a later one at the same address: a play token
    // taken in one level gives nothing back to the next.
    uint64_t serial() const { return serial_; }

    // ---- shared by every chain of the level (SphereController's shared fields) ----
    std::shared_ptr<const Attacks> attacks;  // the level record; set before the controllers start
    std::vector<SphereType> currentTypes;    // normal balls in play per colour on all tracks
    int lastSphere = 0;                      // colour index of the last drawn chain ball
    int sameSpheres = 0;                     // how many times in a row it was drawn
    bool isPausing = false;                  // the pause item is active
    float endPausedTime = 0;
    float endBackwardingTime = 0;
    float beginDelayTime = 0;
    std::function<void(const Attacks&)> shooterSetUp;

    // ---- play state (GameState) ----
    std::vector<GameState::State> states;  // tokens in the order they were added
    bool pauseGame = false;                // a pausing dialog is open

    // ---- balls (Sphere's shared fields) ----
    std::function<std::optional<glm::vec3>()> shooterAim;
    // Whether a flower seed (an object tagged "Key") has settled and takes a shot that touches it.
    std::function<bool(const GameObject& seed)> isFlowerSeedReady;
    int targetBalls = 0;  // target balls the level still requires destroyed (Sphere::a)

protected:
    ChainContext();
    virtual ~ChainContext();

    // Makes this the current context. Refused (false, with a log line) while another is alive.
    bool Claim();
    // Gives the place up; chain code that runs from here on finds no context.
    void Release();

private:
    static ChainContext* current_;
    uint64_t serial_;
};

}  // namespace lumo

#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "record/BallBoosterType.h"
#include "util/EventChannel.h"

namespace lumo {

class GameObject;
class Sphere;

// What the chain tells the level, one channel per event. The chain raises them and never asks who
// listens; the level controller, the score, the shooter and the run record subscribe. Each event is
// raised where the chain used to call its listener, so listeners run at the same point of the step.
// Pointers in an event are valid while it is raised.
class ChainEvents {
public:
    // The balls of an exploding run have burst (their colours may have left play); the run's
    // boosters, its points and RunExploded follow.
    struct RunBurst {
        const std::vector<Sphere*>& balls;
    };
    // A run exploded: its balls (front to back), its points and the middle of the run.
    struct RunExploded {
        const std::vector<Sphere*>& balls;
        int score;
        glm::vec3 place;
    };
    // Points the chain earned at `place`: an exploding run, or a closing pusher that went.
    struct PointsScored {
        int points;
        glm::vec3 place;
    };
    // A booster ball burst with its run and hands its booster out.
    struct BoosterBurst {
        BallBoosterType booster;
        const Sphere* ball;
    };
    // A chain ball passed the end of its track (pushers and trace balls are not reported).
    struct BallFell {
        const Sphere* ball;
        int track;
    };
    // A flying shot reached `target`, a ball of track `track`.
    struct ShotLanded {
        const Sphere* shot;
        const Sphere* target;
        int track;
    };
    // Every ball of a track is gone after its last wave; reported once per track.
    struct TrackCleared {
        int track;
    };
    // The end-of-track bonus started; its last flight starts by `endsAt` (game time).
    struct TrackBonusStarted {
        int track;
        float endsAt;
    };
    // A bonus of `points` at `place` (the end-of-track bonus, one every 2 units to the hole).
    struct Compliment {
        glm::vec3 place;
        int points;
    };
    // A segment whose tail is `tail` stands still, or rolls back towards the segment behind it.
    struct SegmentStopped {
        const Sphere* tail;
    };
    struct SegmentRollingBack {
        const Sphere* tail;
    };
    // A shot hit a field item of `kind` (its ItemKind number) at `at`; the item's effect follows.
    struct ItemTaken {
        int kind;
        glm::vec3 at;
    };
    // A flying shot was used up on a resting flower seed (an object tagged "Key"): the seed's turn.
    struct SeedTaken {
        GameObject* seed;
    };
    // The player spent a footer booster (its BallBoosterType id, 0 .. 4) or fired the ultimate (5).
    struct BoosterUsed {
        int booster;
    };

    EventChannel<RunBurst> runBurst;
    EventChannel<RunExploded> runExploded;
    EventChannel<PointsScored> pointsScored;
    EventChannel<BoosterBurst> boosterBurst;
    EventChannel<BallFell> ballFell;
    EventChannel<ShotLanded> shotLanded;
    EventChannel<TrackCleared> trackCleared;
    EventChannel<TrackBonusStarted> trackBonusStarted;
    EventChannel<Compliment> compliment;
    EventChannel<SegmentStopped> segmentStopped;
    EventChannel<SegmentRollingBack> segmentRollingBack;
    EventChannel<ItemTaken> itemTaken;
    EventChannel<SeedTaken> seedTaken;
    EventChannel<BoosterUsed> boosterUsed;

    // Drops every handler of every channel.
    void Clear();
};

}  // namespace lumo

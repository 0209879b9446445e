#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "chain/GameState.h"
#include "chain/PlayToken.h"
#include "chain/Sphere.h"
#include "chain/SphereType.h"
#include "chain/Track.h"
#include "platform/Co.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class GameObject;
struct Attack;
struct Attacks;

// The chain of one track. At start it sets the track up and releases the level's waves onto it; every
// frame it steps its balls front to back. It keeps its balls in track order with the count of colours
// in play, notices when its track is cleared, and holds the chain-wide operations: pause, backward
// rolls, stopping and reversing segments, hidden balls, covers, shield drops and the smoke at the hole.
class SphereController : public Component {
public:
    // ---- shared by every chain of the level ----
    // These live in the level's context (ChainContext) and go with the level; the names are the
    // design's.
    // The level record; set before the controllers start.
    static std::shared_ptr<const Attacks>& attacks();
    // Normal balls in play per colour on all tracks (an entry per colour present).
    static std::vector<SphereType>& currentTypes();
    static int& lastSphere();   // colour index of the last drawn chain ball
    static int& sameSpheres();  // how many times in a row it was drawn
    // The pause item is active: heads running at the level speed stand still.
    static bool& isPausing();
    static float& endPausedTime();
    static float& endBackwardingTime();
    static float& beginDelayTime();
    // The shooter's set-up for the level record, called once by each controller at its start.
    static std::function<void(const Attacks&)>& shooterSetUp();

    static constexpr float NEW_SEGMENT_DISTANCE = 1.04f;  // entry this free: the next ball leads
    static constexpr float SMOKE_DISTANCE = 2.5f;         // front ball this near the hole: smoke

    // ---- this chain ----
    std::vector<Ref<Sphere>> spheres;  // index 0 nearest the hole
    int index = 0;                     // track number
    float endSlowDownTime = 0;         // game time at which the entry slow-down ends
    int levelsound = 0;                // level number, read by the smoke step
    Ref<GameObject> smokeHole;
    std::vector<Ref<Sphere>> listPushers;
    std::vector<Ref<Sphere>> listMultiColors;
    float defaultSpeed = 0;  // the level's track speed
    bool completeSpawning = false;
    std::vector<Ref<Sphere>> lateUpdateSpheres;  // balls that finished joining this frame
    int soluongKhien = 0;                        // shields still to drop
    int boosterCounter = 0;
    int changeColorBallCounter = 0;
    int ballSpawned = 0;

    // Every match test asked for, in order (a record for the run and the tests).
    struct MatchRequest {
        Ref<Sphere> ball;
        int minForExploding = 0;
    };
    std::vector<MatchRequest> matchRequests;

    // ---- engine hooks ----
    void Awake() override;
    void Start() override;
    // The chain step: MyUpdate on every ball front to back, then MyLateUpdate on the balls that
    // finished joining.
    void Update() override;
    // Gives back the reverse's token when the reverse is over.
    void LateUpdate() override;

    // ---- track ----
    // This chain's track points (empty when the level has no such track).
    const std::vector<glm::vec3>& waypoints() const;
    // This chain's track with its segment lengths (none without one).
    const Track* track() const { return stepTrack_ ? stepTrack_ : FindTrack(); }

    // The point `distance` along the track behind (side -1) or ahead of (any other side) `marker`,
    // where `pathMarker` is the segment that holds the marker. Walks from that segment only. Absent
    // past either end, for a negative segment, and on a track of fewer than two points. On success
    // `outPathIndex` gets the segment that holds the result.
    std::optional<glm::vec3> GetPosition(glm::vec3 marker, int pathMarker, int side, float distance,
                                         int& outPathIndex) const {
        const Track* t = track();
        if (!t) return std::nullopt;
        return t->PointAt(marker, pathMarker, side, distance, outPathIndex);
    }
    static std::optional<glm::vec3> GetPosition(const std::vector<glm::vec3>& points, glm::vec3 marker,
                                                int pathMarker, int side, float distance, int& outPathIndex);

    // The length of track segment i (point i to i + 1); 0 outside the track.
    float SegmentLength(int i) const;

    // Straight distance from the track's entry to the last ball of the list (the one nearest the
    // entry); +infinity when there is no such ball or no track, i.e. the entry is free.
    float DistanceToLast() const;

    // ---- making balls ----
    // One ball of the given type, or with none a colour still on the tracks (any colour when none
    // is); not linked and in no list. Null when the registry has no template for it.
    static Sphere* Spawn(std::optional<Sphere::Type> type);
    // A chain ball at this track's entry, appended to the list; unless it leads, it follows the
    // last ball. It may be given a booster or made colour-changing.
    Sphere* Spawn(bool isLeader, std::optional<Sphere::Type> type);
    // A ball of the next colour of the chain's colour sequence.
    static Sphere* SpawnRandom();
    // The next colour of the chain's sequence: the previous one again with weight sameBallCoef
    // against 100 for each step to another, never more than maxSameBalls in a row.
    static int GetNormalRandom();
    // Up to `count` distinct values drawn from `list`, each removed from it.
    static std::vector<int> GetRandomValues(std::vector<int>& list, int count);
    // The number of normal colours in play (the registry's ball templates).
    static int NumberOfColors();

    // ---- list and colour counts ----
    // A joining ball takes its place at `at` in the list.
    void Insert(Sphere* ball, int at);
    static void Add2ListTypes(Sphere::Type type);
    static void RemoveFromListTypes(Sphere::Type type);
    // Recolours a ball keeping the colour counts right.
    static void ChangeSphereType(Sphere* ball, Sphere::Type newType);
    // Every chain ball's onDestroyed: out of the lists; an empty list after the last wave clears
    // the track.
    void OnSphereDestroyed(Sphere* ball);

    // ---- matching ----
    // The match test around `ball`: its run explodes when it holds at least `minForExploding` balls
    // and its front ball is not hidden; else the wild balls are tested. Then closing pushers at the
    // front go for a bonus and the gaps are handled (ArrangeSpheres), which makes chain reactions.
    void OnListSpheresChanged(Sphere* ball, int minForExploding);
    // A bomb landed on `ball`: the balls around it are marked and blown up on the next step, when the
    // bomb's `flight` token is given back (or when this chain goes first).
    void OnBombTouchSphere(Sphere* ball, PlayToken flight = PlayToken());
    // Points for an exploding run of `balls` balls.
    static int RunScore(int balls);
    // The run's middle: its middle ball, or between the two middle balls of an even run.
    static glm::vec3 RunMiddle(const std::vector<Sphere*>& balls);

    // ---- end of the track ----
    // Bonus points every 2 units along the track from the last ball to the hole.
    void GiveComplimentOnComplete(Sphere* lastBall);
    Co IEGiveCompliment(std::vector<glm::vec3> positions, int bonusScore);
    // Entry slow-down of a wave: longer while the chain is short, halved with two tracks.
    float GetSlowDownTime() const;

    // ---- chain-wide operations ----
    static void Pause();
    static void Backward();
    // The longer roll granted with the continue offer; play resumes.
    static void BackwardAds();
    // Heads in the backward roll roll forward again.
    void EndBackwarding();
    // After a gap opened: each segment tail either rolls back to the segment behind (when the balls
    // across the gap match) or stops.
    void ArrangeSpheres(bool isExploding);
    // t and every ball in front of it in its segment stand still.
    void Stop(Sphere* t);
    // Rolls t's segment back; when exploding, only after 0.3 s and if nothing closed the gap. This
    // chain holds the reverse's token until the segment reaches the one behind (EndReversing).
    void Reverse(Sphere* t, bool isExploding);
    void DoReverse(Sphere* t);
    void EndReversing() { reversing_.Release(); }
    // A head of this chain replaces a pusher: the chain holds the token until a ball ends it.
    void BeginReplacingPusher() {
        replacingPusher_.Release();
        replacingPusher_ = PlayToken(GameState::State::ReplacingPusher);
    }
    void EndReplacingPusher() { replacingPusher_.Release(); }

    static void RevealHiddenSphere(Sphere* ball);
    static void BreakIceSphere(Sphere* ball);
    static void BreakProtectSphere(Sphere* ball);

    // ---- timed routines ----
    Co ScheduleSpawn();
    Co ShowShield();
    void IUpdateSmokeHole();

private:
    void ExplodeRun(const std::vector<Sphere*>& run);
    Co RandomWave(const Attack& wave);
    Co ListedWave(const Attack& wave);
    // The track is cleared: the bonus when there is a last ball, then the report, once.
    void CompleteTrack(Sphere* lastBall);
    static void BackwardFor(float seconds);
    static int NumberOfTracks();

    const Track* FindTrack() const;
    // The track read while the step runs.
    const Track* stepTrack_ = nullptr;
    PlayToken reversing_;
    // A reverse waits to see whether the gap closes by itself before its segment rolls back.
    bool reverseWaiting_ = false;
    PlayToken replacingPusher_;
    bool trackCleared_ = false;
    // The wild balls are being tested again after a match test that exploded nothing.
    bool retestingWild_ = false;
};

}  // namespace lumo

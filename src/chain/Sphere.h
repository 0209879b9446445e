#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "chain/PlayToken.h"
#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "record/BallBoosterType.h"
#include "record/BallType.h"

namespace lumo {

class Collider;
class GameObject;
class KhienBall;
class SphereController;

// One ball: rolling in a chain, loaded in the shooter, flying as a shot, or thrown by a boss.
// Balls of one segment are linked leader (towards the hole) to follower; a chain is the ordered
// list of its controller and may hold several segments separated by gaps. Links are handles, so a
// destroyed neighbour reads as none everywhere.
class Sphere : public Component {
public:
    static constexpr float RADIUS = BALL_RADIUS;
    // Distance along the track between the centres of two linked balls.
    static constexpr float SPACING = 2 * RADIUS;
    static constexpr float FLYING_SPEED = 12.f;
    static constexpr float SLOW_FLYING_SPEED = 3.6f;
    static constexpr float REVERSE_SPEED = 5.f;
    static constexpr float BACKWARD_SPEED = 2.5f;
    static constexpr float PUSH_SPEED = 3.5f;
    static constexpr float REPLACE_SPEED = 3.4f;
    static constexpr float JOIN_TIME = 0.06f;
    static constexpr float SLOWDOWN_TIME_LONG = 7.f;
    static constexpr float SLOWDOWN_TIME_SHORT = 5.f;
    // Speed at which the head of a new segment enters the track before easing to the level speed.
    static constexpr float ENTRY_SPEED = 4.f;

    using Type = BallType;

    enum class Status : int32_t {
        Preparing = 0,  // loaded in the shooter
        Joining = 1,    // a shot sliding into its place in the chain
        Moving = 2,     // on a track (also a new ball)
        Flying = 3,     // a shot in flight
        Exploding = 4,  // being destroyed, still visible for 0.4 s
        Destroyed = 5,
    };

    // Where the shooter aims (a direction in the play plane), or none without a shooter. Balls in the
    // shooter and shots in flight spin across it. The shooter sets this when it starts; the function
    // should hold the shooter by handle and answer none once it is gone. Lives in the level's context.
    static std::function<std::optional<glm::vec3>()>& shooterAim();

    // ---- fields ----
    // What every chain step reads of every ball comes first, together: a few cache lines per ball
    // rather than one here and one there across the whole object.
    Status status = Status::Moving;
    Type type = Type::Sphere1;
    int _direction = 1;  // +1 towards the hole, -1 rolling back; write through SetDirection
    int pathIndex = 0;   // the ball lies between track points pathIndex and pathIndex + 1
    float speed = 0;
    float speedBeforeBackwarding = 0;
    std::optional<float> tweeningTo;  // target of the running speed ease
    bool isPausing = false;
    bool isBackwarding = false;
    Ref<Sphere> _leader;  // write through SetLeader
    Ref<SphereController> controller;
    glm::vec3 rotateAxis{0.f};

private:
    // The ball's own volume, found at start.
    Ref<Collider> collider_;
    // The track segment and direction rotateAxis was last computed for (-1: none).
    int axisPathIndex_ = -1;
    int axisDirection_ = 0;

public:
    glm::vec3 velocity{0.f};  // smoothing state while joining
    float beginJointTime = 0;
    bool pushing = false;
    bool pendingEndReplacingPusher = false;
    bool needBackwarding = false;
    bool isFallingHole = false;
    Ref<Sphere> touchedPusher;
    float speedBeforePushing = 0;
    Ref<GameObject> shadow;
    Ref<GameObject> iceCover;
    Ref<GameObject> protectCover;
    bool isBallHasBooster = false;
    BallBoosterType ballBoosterType = BallBoosterType::Rain;
    bool slomotion = false;
    glm::vec3 flyingDirection{0.f};
    Ref<Sphere> jointLeader;
    Ref<Sphere> jointFollower;
    bool replacingPusher = false;
    bool pendingReplacingPusher = false;
    bool willExplode = false;
    int colorIndex = 0;
    Type hiddenType = Type::Sphere1;
    int iceLayer = 0;
    int protectLayer = 0;
    std::vector<std::function<void(Sphere*)>> onDestroyed;
    Ref<Sphere> _follower;  // write through SetFollower

    // ---- links ----
    // The live neighbour, or nullptr (none or destroyed).
    Sphere* leader() const { return _leader.get(); }
    Sphere* follower() const { return _follower.get(); }
    // Stores the leader and, when it is not none, makes this ball its follower. The old leader's
    // follower is left as it was.
    void SetLeader(Sphere* value);
    // The mirror image of SetLeader.
    void SetFollower(Sphere* value);
    bool isHeader() const { return !_leader; }
    // Neighbours that may join a wild ball's run: hidden balls (and pushers behind) are left out.
    Sphere* newLeader() const;
    Sphere* newFollower() const;
    Sphere* GetHead();
    static Sphere* GetHead(Sphere* from);
    Sphere* GetTail();
    static Sphere* GetTail(Sphere* from);
    // Neighbours in the controller's list, across gaps: GetNext is nearer the hole, GetPrevious
    // nearer the entry. None at the ends, without a controller, or when this ball is not listed.
    Sphere* GetNext() const;
    Sphere* GetPrevious() const;
    Sphere* GetNext(int index) const;
    Sphere* GetPrevious(int index) const;
    // This ball's index in its controller's list, or -1.
    int IndexInList() const;
    // a becomes this ball's leader and c its follower (either may be none).
    void InsertBetween(Sphere* leader, Sphere* next);
    // Cuts the link to the follower on both sides.
    void OnCut();
    // The controller's ball list (empty without a controller).
    const std::vector<Ref<Sphere>>& spheres() const;
    // The point list of the controller's track (empty without one).
    const std::vector<glm::vec3>& waypoints() const;
    // The track point the ball heads for: pathIndex + 1 rolling forward, pathIndex rolling back
    // (clamped to the track; the ball's own position on an empty track).
    glm::vec3 destination() const;
    int direction() const { return _direction; }
    // Storing a different direction tells the ball (OnDirectionChanged).
    void SetDirection(int value);

    // ---- track queries ----
    // The point `distance` along the track behind (side -1) or ahead of (other sides) `marker`, from
    // the marker's own segment; absent past either end. On success `outPathIndex` gets the segment.
    std::optional<glm::vec3> GetPosition(const Sphere* marker, int side, float distance,
                                         int& outPathIndex) const;
    // Signed distance along a's track from a forward to b (0 when either is none).
    static float GetDistance(const Sphere* a, const Sphere* b);
    // Straight distance to the start of this ball's segment.
    float DistanceToIndex() const;
    // Track length from the start of this ball's segment to the hole.
    float GetDistanceToEnd() const;
    // Whether at least `distance` of track is left to the hole: GetDistanceToEnd() >= distance,
    // stopping as soon as that is sure (segments are never negative, so the sum only grows).
    bool HasAtLeastToGo(float distance) const;

    // ---- state ----
    void Init(SphereController* owner);
    void Move();
    // Sets off as a shot and takes its Flying token.
    void Fly();
    // Takes this ball's own Flying token (a ball that falls rather than being fired).
    void BeginFlight();
    // Gives this ball's Flying token back, if it holds one.
    void EndFlight() { flying_.Release(); }
    // Hands this ball's Flying token to whatever ends the flight later (none if it holds none).
    PlayToken HandOverFlight() { return std::move(flying_); }
    bool holdsFlight() const { return flying_.held(); }
    void BeginJoining();

    // ---- movement (run by the controller's frame step, the trace ball's by itself) ----
    // By state: a joining ball slides into its place; a follower places itself 0.52 behind its
    // leader (or waits where it is when that place lies before the entry); a head advances.
    void MyUpdate();
    // For a ball that completed joining this frame: link it, hand it to its controller for matching.
    void MyLateUpdate();
    // The head's advance by frame time x speed towards its destination, crossing as many track
    // points as the step covers; false when it passed the last point and fell into the hole.
    bool UpdateLeaderPosition(float speed);
    // Cuts the chain in front of the joining place and runs the front part PUSH_SPEED faster.
    void PushHeadToJoin();
    void BeginBackwarding();
    void EndBackwarding();
    // Explodes the pusher and, for a head that is not first in its chain, runs REPLACE_SPEED faster
    // while no other replacement runs; the chain holds the replacement's token.
    void BeginReplacingPusher(Sphere* pusher);
    // |a - b| below a relative 1e-6, or below 8 x the smallest float.
    static bool Approximately(float a, float b);

    // ---- speed ----
    void SetSpeedAtOnce(float s);
    // Eases linearly towards tweeningTo over the rest of the entry slow-down when a target is set
    // and the ball is neither pushed nor replacing a pusher; else sets the speed at once.
    void SetSpeed(float s);
    void ChangeSpeedValue(float from, float to, float time);
    float GetRemainingTime() const;
    void CopyArgs(const Sphere* ball);
    // A ball marked as replacing ends the replacement: it gives back its chain's token.
    void EndReplacingPusher();
    // True while a speed ease of this ball runs.
    bool IsEasingSpeed() const { return speedTween_ != 0; }

    // ---- spin ----
    // Free-flight spin about the axis across `velocity`, -speed degrees per second.
    void UpdateRotation(glm::vec3 aim, float spinSpeed);
    // Rolling spin on the track, -160 x speed degrees per second.
    virtual void UpdateRotation(float trackSpeed);
    void CalculateRotateAxis();
    virtual void OnDirectionChanged() {}

    // ---- destruction ----
    // Unlinks the ball; the rear segment keeps running at this ball's speed.
    void OnRemove();
    void MyDestroy();
    void Explode(const Sphere* ball);
    void Explode2();
    void BreakIce();
    void BreakProtect();

    // ---- runs and effects ----
    // The run of one colour through this ball, front first: linked balls of its type (two adjacent
    // balls marked willExplode count as one colour). Empty for a target ball.
    std::vector<Sphere*> GetTheSames();
    // The longest run a wild ball makes with its neighbours (hidden balls, and pushers behind, left
    // out); empty without neighbours.
    std::vector<Sphere*> GetTheSamesOfMultiColor();
    // Up to `radius` linked balls in front (nearest first), this ball, then up to `radius` behind,
    // stopping before a pusher.
    std::vector<Sphere*> GetAroundSpheres(int radius);
    // From `rate` seconds on, a new random colour every `rate` seconds while the ball is in play.
    void AutoChangeColor(float rate);
    void RandomColor();
    // Applies the booster the ball carries (once).
    void CheckBooster();

    // ---- contacts ----
    // Target balls the level still requires destroyed (the target counter sets and watches it).
    // Both live in the level's context.
    static int& a();
    // Whether the flower seed touched has settled and takes the shot; none: there is no flower.
    static std::function<bool(const GameObject& seed)>& isFlowerSeedReady();
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerExit(Collider* other) override;
    // A head whose segment in front, reversing, has reached it (at or past it, or within a spacing)
    // merges with it as their contact would: balls that already overlap make no new contact, and the
    // reverse would roll on through this segment holding play for good. True when it merged.
    bool MergeWhenReachedByReverse();
    // Puts the ball's volume on the chain's contact layers while it rolls in its chain's list (as a
    // head or behind one), on the default layer otherwise. The chain calls it every step.
    void UpdateContactLayer(bool listed) {
        if (!collider_.IsNone()) SetContactLayer(listed);
    }

    // ---- engine hooks ----
    void Start() override;
    void Update() override;

protected:
    // Shadow and covers follow the ball.
    void PlaceVisuals();

private:
    // Contact rules by what was touched.
    void OnSphereContact(Sphere* o);
    void HitChain(Sphere* o);
    void InsertNextTo(Sphere* o);
    void MergeWith(Sphere* o);
    void FindPartner(Sphere* o);
    void OnShieldContact(KhienBall* shield);
    // Hands this ball's contact with `o` to o's own components, as the engine would.
    void TellOfContact(GameObject* o);

    void UpdateJoining();
    void SetContactLayer(bool listed);
    // A join that ends without linking up to the part it pushed ahead: that part gets its push back.
    void TakeBackPush();
    void StopSpeedEase();
    GameObject* CreateVisual(const PrefabPtr& prefab);
    void DestroyVisuals(float delay);
    void BreakLayer(int& layer, Ref<GameObject>& cover, bool ice);

    uint64_t speedTween_ = 0;
    // The head this joining ball pushed ahead to make room, until the join ends.
    Ref<Sphere> pushedHead_;
    // The Flying token of this ball's flight; given back when the flight ends, or when the ball goes
    // in the air.
    PlayToken flying_;
    // The Joining token of this ball's slide into the chain; given back when it settles, or when
    // the ball goes mid-slide.
    PlayToken joining_;
    bool pushedAhead_ = false;
    bool destroying_ = false;
};

}  // namespace lumo

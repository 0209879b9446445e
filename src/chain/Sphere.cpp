#include "chain/Sphere.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "chain/ChainContext.h"
#include "chain/ContactLayers.h"
#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/Tween.h"
#include "progress/Utils.h"

namespace lumo {

std::function<std::optional<glm::vec3>()>& Sphere::shooterAim() {
    return ChainContext::Get().shooterAim;
}

namespace {

// Covers and effects sit in front of the ball, towards the viewer (the camera looks down +z). This
// is the world axis: the ball's own axes turn as it spins.
constexpr glm::vec3 kForward{0.f, 0.f, 1.f};
constexpr glm::vec3 kShadowOffset{0.07f, -0.07f, 0.f};
constexpr float kCoverDepth = 0.27f;
constexpr float kBreakFxDepth = 0.3f;
constexpr float kBreakFxLife = 1.f;
constexpr float kExplodeTime = 0.4f;
constexpr float kJoiningSpin = -200.f;  // degrees per second about the screen axis
constexpr float kPreparingSpin = 500.f;
constexpr float kFlyingSpin = 200.f;
constexpr float kRollingSpin = -160.f;  // degrees per second per unit of speed

const std::vector<Ref<Sphere>> kNoSpheres;
const std::vector<glm::vec3> kNoPoints;

// A ball's own transform, read without a call: the chain step asks for it several times per ball.
Transform& Body(const Component* c) {
    return c->gameObject()->transform();
}

bool IsNormal(Sphere::Type t) {
    return Korvane::Utils::IsNormalBall(int(t));
}

// The length of segment i of the track `points`, from the chain's table when it has one.
float SegmentLength(const SphereController* c, const std::vector<glm::vec3>& points, int i) {
    if (i < 0 || i + 1 >= int(points.size())) return 0.f;
    if (c) return c->SegmentLength(i);
    return glm::distance(points[i], points[i + 1]);
}

void SetCoverSprite(GameObject* cover, const std::vector<SpritePtr>& sprites, int index, const char* what) {
    if (!cover) return;
    if (index < 0 || index >= int(sprites.size())) {
        Log::Warn(std::string("No ") + what + " sprite for " + std::to_string(index + 1) + " layers.");
        return;
    }
    if (auto* r = cover->GetComponentInChildren<SpriteRenderer>()) r->sprite = sprites[index];
}

}  // namespace

// ---- links ----

void Sphere::SetLeader(Sphere* value) {
    _leader = value;
    if (value) value->_follower = this;
}

void Sphere::SetFollower(Sphere* value) {
    _follower = value;
    if (value) value->_leader = this;
}

Sphere* Sphere::newLeader() const {
    Sphere* l = leader();
    return l && l->type != Type::Hidden ? l : nullptr;
}

Sphere* Sphere::newFollower() const {
    Sphere* f = follower();
    return f && f->type != Type::Hidden && f->type != Type::Pusher ? f : nullptr;
}

Sphere* Sphere::GetHead() {
    return GetHead(this);
}

Sphere* Sphere::GetHead(Sphere* from) {
    if (!from) return nullptr;
    while (Sphere* l = from->leader()) from = l;
    return from;
}

Sphere* Sphere::GetTail() {
    return GetTail(this);
}

Sphere* Sphere::GetTail(Sphere* from) {
    if (!from) return nullptr;
    while (Sphere* f = from->follower()) from = f;
    return from;
}

int Sphere::IndexInList() const {
    const auto& list = spheres();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id() == id()) return int(i);
    return -1;
}

Sphere* Sphere::GetNext() const {
    int i = IndexInList();
    return i < 0 ? nullptr : GetNext(i);
}

Sphere* Sphere::GetPrevious() const {
    int i = IndexInList();
    return i < 0 ? nullptr : GetPrevious(i);
}

Sphere* Sphere::GetNext(int index) const {
    const auto& list = spheres();
    if (index <= 0 || index > int(list.size())) return nullptr;
    return list[index - 1].get();
}

Sphere* Sphere::GetPrevious(int index) const {
    const auto& list = spheres();
    if (index < 0 || index + 1 >= int(list.size())) return nullptr;
    return list[index + 1].get();
}

void Sphere::InsertBetween(Sphere* leader, Sphere* next) {
    SetLeader(leader);
    if (next) next->SetLeader(this);
}

void Sphere::OnCut() {
    if (Sphere* f = follower()) f->_leader.Reset();
    _follower.Reset();
}

const std::vector<Ref<Sphere>>& Sphere::spheres() const {
    SphereController* c = controller.get();
    return c ? c->spheres : kNoSpheres;
}

const std::vector<glm::vec3>& Sphere::waypoints() const {
    SphereController* c = controller.get();
    return c ? c->waypoints() : kNoPoints;
}

glm::vec3 Sphere::destination() const {
    const auto& points = waypoints();
    if (points.empty()) return transform().position();
    int i = _direction == 1 ? pathIndex + 1 : pathIndex;
    if (i < 0) i = 0;
    if (i >= int(points.size())) i = int(points.size()) - 1;
    return points[i];
}

void Sphere::SetDirection(int value) {
    if (value == _direction) return;
    _direction = value;
    OnDirectionChanged();
}

// ---- track queries ----

std::optional<glm::vec3> Sphere::GetPosition(const Sphere* marker, int side, float distance,
                                             int& outPathIndex) const {
    SphereController* c = controller.get();
    if (!marker || !c) return std::nullopt;
    return c->GetPosition(marker->transform().position(), marker->pathIndex, side, distance, outPathIndex);
}

float Sphere::GetDistance(const Sphere* a, const Sphere* b) {
    if (!a || !b) return 0.f;
    const auto& points = a->waypoints();
    float length = 0;
    const SphereController* c = a->controller.get();
    for (int i = a->pathIndex; i <= b->pathIndex; ++i)
        length += i == b->pathIndex ? b->DistanceToIndex() : SegmentLength(c, points, i);
    return length - a->DistanceToIndex();
}

float Sphere::DistanceToIndex() const {
    const auto& points = waypoints();
    if (pathIndex < 0 || pathIndex >= int(points.size())) return 0.f;
    return glm::distance(transform().position(), points[pathIndex]);
}

float Sphere::GetDistanceToEnd() const {
    const auto& points = waypoints();
    float length = 0;
    const SphereController* c = controller.get();
    for (int i = std::max(pathIndex, 0); i + 1 < int(points.size()); ++i)
        length += SegmentLength(c, points, i);
    return length;
}

bool Sphere::HasAtLeastToGo(float distance) const {
    const auto& points = waypoints();
    float length = 0;
    const SphereController* c = controller.get();
    if (length >= distance) return true;
    for (int i = std::max(pathIndex, 0); i + 1 < int(points.size()); ++i) {
        length += SegmentLength(c, points, i);
        if (length >= distance) return true;
    }
    return false;
}

// ---- state ----

void Sphere::Init(SphereController* owner) {
    controller = owner;
    if (!owner) return;
    const auto& points = owner->waypoints();
    if (!points.empty()) transform().SetPosition(points[0]);
}

void Sphere::Move() {
    status = Status::Moving;
}

void Sphere::Fly() {
    status = Status::Flying;
    BeginFlight();
    transform().SetParent(nullptr, true);
}

void Sphere::BeginFlight() {
    flying_ = PlayToken(GameState::State::Flying);
}

void Sphere::BeginJoining() {
    status = Status::Joining;
    joining_ = PlayToken(GameState::State::Joining);
}

// ---- movement ----

namespace {

constexpr float kJoinDoneGap = 1.014f;  // partners this far apart along the track: room is made

// Critically damped approach of `current` to `target` with time constant `smoothTime`; `velocity`
// carries the state between frames. Never overshoots the target.
glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime, float dt) {
    if (!(dt > 0.f)) return current;
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    glm::vec3 out = target + (change + temp) * decay;
    if (glm::dot(target - current, out - target) > 0.f) {
        out = target;
        velocity = glm::vec3(0.f);
    }
    return out;
}

}  // namespace

bool Sphere::Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.f * std::numeric_limits<float>::denorm_min());
    return std::fabs(a - b) < tolerance;
}

void Sphere::MyUpdate() {
    switch (status) {
        case Status::Joining:
            UpdateJoining();
            return;
        case Status::Moving:
            break;
        default:
            return;
    }
    if (Sphere* l = leader()) {
        CopyArgs(l);
        int at = pathIndex;
        const SphereController* c = controller.get();
        std::optional<glm::vec3> place;
        if (c) place = c->GetPosition(Body(l).position(), l->pathIndex, -1, SPACING, at);
        // No place yet: the leader is not 0.52 into the track, so this ball waits at the entry.
        if (!place) return;
        pathIndex = at;
        Body(this).SetPosition(*place);
        if (!isPausing) UpdateRotation(speed);
        return;
    }
    SphereController* c = controller.get();
    const float levelSpeed = c ? c->defaultSpeed : 0.f;
    // Only heads at the level speed stop: a pushed, reversed or easing head keeps going.
    isPausing = (SphereController::isPausing() && Approximately(speed, levelSpeed)) ||
                (GameState::pauseGame() && type != Type::Trace);
    needBackwarding = GameState::IsBackwarding() && Approximately(speed, levelSpeed);
    if (isPausing) return;
    if (needBackwarding) BeginBackwarding();
    if (UpdateLeaderPosition(speed)) UpdateRotation(speed);
}

bool Sphere::UpdateLeaderPosition(float trackSpeed) {
    // The track is read once: the head's step asks for points and lengths several times.
    const SphereController* c = controller.get();
    const Track* track = c ? c->track() : nullptr;
    if (!track) return true;
    const auto& points = track->points();
    const int count = int(points.size());
    // Nowhere to go without a track of two points or more.
    if (count < 2) return true;
    // As destination(), on the track already at hand.
    auto heading = [&] {
        return points[size_t(std::clamp(_direction == 1 ? pathIndex + 1 : pathIndex, 0, count - 1))];
    };
    const float step = Time::deltaTime() * trackSpeed;
    Transform& body = Body(this);
    const glm::vec3 from = body.position();
    float excess = step - glm::distance(from, heading());
    if (excess > 0.f) {
        int i = pathIndex + _direction;
        pathIndex = i;
        for (;;) {
            if (i < 1 || i >= count - 1) {
                i = pathIndex;
                break;
            }
            // The ball goes on along segment i whichever way it rolls.
            excess -= track->lengths()[size_t(i)];
            if (excess <= 0.f || i == count - 2) {
                pathIndex = i;
                break;
            }
            i += _direction;
        }
        if (i >= count - 1) {
            isFallingHole = true;
            MyDestroy();
            return false;
        }
        if (pathIndex < 0) pathIndex = 0;
    }
    const glm::vec3 to = heading() - from;
    const float len = glm::length(to);
    if (len > 0.f) body.SetPosition(from + to * (step / len));
    return true;
}

void Sphere::UpdateJoining() {
    Sphere* follower = jointFollower.get();
    Sphere* leader = jointLeader.get();
    int at = pathIndex;
    std::optional<glm::vec3> place;
    if (follower)
        place = GetPosition(follower, follower->_direction, SPACING, at);
    else if (leader)
        place = GetPosition(leader, -leader->_direction, RADIUS, at);
    if (!place) {
        TakeBackPush();
        // A rear part cut off for this ball holds the speed it had at the cut; it eases on from there.
        if (follower && follower->isHeader()) follower->SetSpeed(follower->speed);
        MyDestroy();
        joining_.Release();
        return;
    }
    pathIndex = at;
    transform().SetPosition(
        SmoothDamp(transform().position(), *place, velocity, JOIN_TIME, Time::deltaTime()));

    const float elapsed = Time::time() - beginJointTime;
    const bool done = (!follower && elapsed > JOIN_TIME) || (!leader && elapsed > JOIN_TIME) ||
                      (follower && leader && GetDistance(follower, leader) > kJoinDoneGap);
    if (!done) return;

    SetLeader(leader);
    // The wish to replace a pusher lasts only as long as the join: it is used here or dropped.
    const bool replacePusher = std::exchange(pendingReplacingPusher, false);
    if (!leader) {
        TakeBackPush();
        transform().SetPosition(*place);
        tweeningTo = follower->tweeningTo;
        SetSpeed(follower->speed);
        if (replacePusher) {
            Sphere* next = GetNext();
            if (next && next->type == Type::Pusher) BeginReplacingPusher(next);
        }
    } else {
        // The rear part's speed, less the push the front part was given.
        float s = leader->speed - PUSH_SPEED + (follower ? follower->speed : 0.f) - speedBeforePushing;
        Sphere* head = GetHead();
        for (Sphere* x = head; x; x = x->follower()) {
            if (follower) x->tweeningTo = follower->tweeningTo;
            x->SetDirection(1);
            x->OnDirectionChanged();
            if (x == head) {
                if (x->pendingEndReplacingPusher) {
                    x->pendingEndReplacingPusher = false;
                    s -= REPLACE_SPEED;
                    if (SphereController* c = x->controller.get()) c->EndReplacingPusher();
                }
                x->pushing = false;
                x->SetSpeed(s);
            } else {
                x->SetSpeedAtOnce(s);
            }
        }
        pushedHead_.Reset();
        pushedAhead_ = false;
    }
    if (SphereController* c = controller.get()) c->lateUpdateSpheres.push_back(this);
}

void Sphere::MyLateUpdate() {
    if (status != Status::Joining) return;
    status = Status::Moving;
    if (Sphere* f = jointFollower.get()) f->SetLeader(this);
    joining_.Release();
    SphereController* c = controller.get();
    if (c) {
        transform().SetParent(&c->transform(), true);
        if (GameObject* s = shadow.get()) s->transform().SetParent(&c->transform(), true);
    }
    for (Sphere* x = follower(); x; x = x->follower()) x->SetSpeedAtOnce(speed);
    if (c) c->OnListSpheresChanged(this, 3);
}

void Sphere::PushHeadToJoin() {
    Sphere* l = jointLeader.get();
    if (!l) return;
    Sphere* head = GetHead(l);
    speedBeforePushing = head->speed;
    head->SetSpeedAtOnce(head->speed + PUSH_SPEED);
    head->pushing = true;
    pushedHead_ = head;
    pushedAhead_ = true;
    l->OnCut();
}

void Sphere::TakeBackPush() {
    if (!pushedAhead_) return;
    pushedAhead_ = false;
    // The pushed part's head may have fallen into the hole since; its follower then carries the push.
    Sphere* head = jointLeader ? GetHead(jointLeader.get()) : pushedHead_.get();
    pushedHead_.Reset();
    if (head && head->pushing) {
        head->pushing = false;
        head->SetSpeed(head->speed - PUSH_SPEED);
    }
}

void Sphere::BeginBackwarding() {
    isBackwarding = true;
    speedBeforeBackwarding = speed;
    SetSpeedAtOnce(BACKWARD_SPEED);
    SetDirection(-1);
}

void Sphere::EndBackwarding() {
    isBackwarding = false;
    if (pushing) {
        // A head pushed during the roll keeps its push, now on top of the speed from before the
        // roll, or the join it makes room for would never complete. That join takes the push back
        // from the same speed.
        for (const Ref<Sphere>& r : spheres())
            if (Sphere* j = r.get())
                if (j->status == Status::Joining && j->pushedHead_.get() == this)
                    j->speedBeforePushing = speedBeforeBackwarding;
        SetSpeed(speedBeforeBackwarding + PUSH_SPEED);
    } else {
        SetSpeed(speedBeforeBackwarding);
    }
    SetDirection(1);
}

void Sphere::BeginReplacingPusher(Sphere* pusher) {
    if (pusher) pusher->Explode2();
    const auto& list = spheres();
    const bool first = !list.empty() && list.front().id() == id();
    if (first || GameState::IsReplacingPusher() || leader()) return;
    SetSpeedAtOnce(speed + REPLACE_SPEED);
    replacingPusher = true;
    if (SphereController* c = controller.get()) c->BeginReplacingPusher();
}

// ---- speed ----

void Sphere::StopSpeedEase() {
    if (speedTween_) Tween::Stop(speedTween_);
    speedTween_ = 0;
}

void Sphere::SetSpeedAtOnce(float s) {
    StopSpeedEase();
    speed = s;
}

void Sphere::SetSpeed(float s) {
    StopSpeedEase();
    if (!pushing && !replacingPusher && tweeningTo)
        ChangeSpeedValue(s, *tweeningTo, GetRemainingTime());
    else
        speed = s;
}

void Sphere::ChangeSpeedValue(float from, float to, float time) {
    // One ease per ball: a new one replaces the running one.
    StopSpeedEase();
    if (from == to || !(time > 0.f)) {
        speed = to;
        return;
    }
    speed = from;
    TweenParams p;
    p.time = time;
    p.ease = EaseType::linear;
    p.owner = id();
    p.onUpdate = [this](float value) { speed = value; };
    p.onComplete = [this] {
        speedTween_ = 0;
        tweeningTo.reset();
    };
    speedTween_ = Tween::ValueTo(gameObject(), from, to, std::move(p));
}

float Sphere::GetRemainingTime() const {
    SphereController* c = controller.get();
    if (!c) return 0.f;
    return std::max(0.f, c->endSlowDownTime - Time::time());
}

void Sphere::CopyArgs(const Sphere* ball) {
    if (!ball) return;
    speed = ball->speed;
    tweeningTo = ball->tweeningTo;
    if (ball->_direction != _direction) SetDirection(ball->_direction);
    isPausing = ball->isPausing;
    // The roll back goes with the segment: a ball that becomes its head ends it when the roll ends.
    isBackwarding = ball->isBackwarding;
    speedBeforeBackwarding = ball->speedBeforeBackwarding;
}

void Sphere::EndReplacingPusher() {
    // A head that still owes the slow-down is the replacement's holder as much as the replacing one.
    if (replacingPusher || pendingEndReplacingPusher) {
        replacingPusher = false;
        if (SphereController* c = controller.get()) c->EndReplacingPusher();
    }
    pendingEndReplacingPusher = false;
}

// ---- spin ----

void Sphere::UpdateRotation(glm::vec3 aim, float spinSpeed) {
    if (type == Type::Pusher || type == Type::Bomb || type == Type::Convat) return;
    glm::vec3 axis(-aim.y, aim.x, 0.f);
    float len = glm::length(axis);
    if (!(len > 0.f)) return;
    rotateAxis = axis / len;
    axisPathIndex_ = -1;
    transform().Rotate(rotateAxis, -spinSpeed * Time::deltaTime());
}

void Sphere::UpdateRotation(float trackSpeed) {
    if (type == Type::Convat) return;
    // The axis only changes with the segment (the track is fixed for the level).
    if (pathIndex != axisPathIndex_ || _direction != axisDirection_) CalculateRotateAxis();
    const float degrees = Time::deltaTime() * kRollingSpin * trackSpeed;
    Transform& t = Body(this);
    const Transform* parent = t.parent();
    // Every ball of a segment turns by the same angle each frame: its sine and cosine are kept, and
    // under an unturned parent the turn goes straight onto the local rotation.
    static const glm::quat unturned(1.f, 0.f, 0.f, 0.f);
    // The chain's holder has exactly these bits: no need to compare by value.
    const bool plainHolder =
        parent && !parent->parent() && std::memcmp(&parent->localRotation, &unturned, sizeof unturned) == 0;
    if (parent && !plainHolder &&
        (parent->parent() ? parent->rotation() : parent->localRotation) != unturned) {
        t.Rotate(rotateAxis, degrees);
        return;
    }
    static float lastDegrees = 0.f, halfCos = 1.f, halfSin = 0.f;
    if (degrees != lastDegrees) {
        lastDegrees = degrees;
        halfCos = std::cos(glm::radians(degrees) * 0.5f);
        halfSin = std::sin(glm::radians(degrees) * 0.5f);
    }
    // The track axis is a unit vector already; a zero one (no track yet) turns nothing.
    const glm::vec3 axis = rotateAxis * halfSin;
    // Four lanes x, y, z, w, as glm keeps a quaternion: each lane does the very operations the
    // scalar product would, in the same order (a - b is a + -b, and -b is b times -1), so every ball
    // turns to the same bits, four components at a time.
    using Lanes = float __attribute__((vector_size(16)));
    static_assert(sizeof(glm::quat) == sizeof(Lanes) && offsetof(glm::quat, x) == 0 &&
                  offsetof(glm::quat, w) == 3 * sizeof(float));
    Lanes own;
    std::memcpy(&own, &t.localRotation, sizeof own);
    Lanes r;
    if (axis.z == 0.f) {
        // The track's axis lies in the play plane: the product without its zero terms (the same
        // values, at most a zero's sign apart).
        const Lanes plane = {axis.x, axis.y, 0.f, 0.f};
        const Lanes first = __builtin_shufflevector(plane, plane, 0, 1, 0, 0) * Lanes{1.f, 1.f, 1.f, -1.f};
        const Lanes second = __builtin_shufflevector(plane, plane, 1, 0, 1, 1) * Lanes{1.f, -1.f, -1.f, -1.f};
        r = halfCos * own + first * __builtin_shufflevector(own, own, 3, 3, 1, 0) +
            second * __builtin_shufflevector(own, own, 2, 2, 0, 1);
    } else {
        const glm::quat p = glm::quat(halfCos, axis.x, axis.y, axis.z) * t.localRotation;
        std::memcpy(&r, &p, sizeof r);
    }
    // One Newton step back to unit length keeps rounding from piling up over the frames (the sum
    // as a quaternion's dot product takes it: (w w + x x) + (y y + z z)).
    const Lanes squares = r * r;
    const Lanes pairs = squares + __builtin_shufflevector(squares, squares, 3, 2, 1, 0);
    const float n2 = pairs[0] + pairs[1];
    if (!(n2 > 0.f) || !std::isfinite(n2)) return;
    r *= 1.5f - 0.5f * n2;
    std::memcpy(&t.localRotation, &r, sizeof r);
}

void Sphere::CalculateRotateAxis() {
    const auto& points = waypoints();
    const int next = pathIndex + _direction;
    if (points.empty() || pathIndex < 0 || next < 0 || pathIndex >= int(points.size()) ||
        next >= int(points.size()))
        return;
    glm::vec3 d = points[next] - points[pathIndex];
    glm::vec3 axis(-d.y, d.x, 0.f);
    float len = glm::length(axis);
    if (len > 0.f) rotateAxis = axis / len;
    axisPathIndex_ = pathIndex;
    axisDirection_ = _direction;
}

// ---- contact layers ----

void Sphere::SetContactLayer(bool listed) {
    Collider* c = collider_.get();
    if (!c) return;
    uint32_t layer = Collider::kDefaultLayer, mask = Collider::kAllLayers;
    if (listed && status == Status::Moving) {
        const bool head = isHeader();
        layer = head ? ContactLayers::kChainHead : ContactLayers::kChainBall;
        mask = head ? ContactLayers::kChainHeadMask : ContactLayers::kChainBallMask;
    }
    c->layer = layer;
    c->mask = mask;
}

// ---- destruction ----

void Sphere::OnRemove() {
    if (Sphere* f = follower()) {
        f->_leader.Reset();
        if (status == Status::Moving || (status == Status::Exploding && f->status == Status::Moving)) {
            // Only a speed-up that was given is taken back: a ball that was still to replace a
            // pusher never got one.
            if (replacingPusher) speed -= REPLACE_SPEED;
            f->tweeningTo = tweeningTo;
            f->pushing = pushing;
            // The follower leads on at this ball's speed, with the slow-down a head still owes.
            f->pendingEndReplacingPusher = pendingEndReplacingPusher;
            pendingEndReplacingPusher = false;
            f->SetSpeed(speed);
            for (Sphere* x = f->follower(); x; x = x->follower()) x->SetSpeedAtOnce(speed);
        }
    }
    if (Sphere* l = leader()) l->_follower.Reset();
    // Unlinked on both sides: walks from a ball that is still fading out do not enter the chain.
    _leader.Reset();
    _follower.Reset();
    EndReplacingPusher();
}

void Sphere::DestroyVisuals(float delay) {
    Scene* scene = gameObject()->scene();
    for (Ref<GameObject>* visual : {&shadow, &iceCover, &protectCover})
        if (GameObject* v = visual->get()) scene->Destroy(v, delay);
}

void Sphere::MyDestroy() {
    if (status == Status::Destroyed || destroying_) return;
    destroying_ = true;
    OnRemove();
    Scene* scene = gameObject()->scene();
    if (status == Status::Exploding) {
        for (Collider* c : gameObject()->GetComponents<Collider>()) c->enabled = false;
        scene->Destroy(gameObject(), kExplodeTime);
        DestroyVisuals(kExplodeTime);
        TweenParams p;
        p.time = kExplodeTime;
        Tween::ScaleTo(gameObject(), glm::vec3(0.f), std::move(p));
    } else {
        scene->Destroy(gameObject());
        DestroyVisuals(0.f);
        if (isFallingHole && type != Type::Pusher && type != Type::Trace)
            if (ChainEvents* events = ChainContext::Events()) {
                const SphereController* c = controller.get();
                events->ballFell.Raise({this, c ? c->index : -1});
            }
    }
    // A copy: a callback may register or drop others.
    auto callbacks = onDestroyed;
    for (auto& cb : callbacks)
        if (cb) cb(this);
    status = Status::Destroyed;
}

void Sphere::Explode(const Sphere* ball) {
    if (status == Status::Destroyed || destroying_) return;
    const bool colour = ball && IsNormal(ball->type);
    const int index = ball ? int(ball->type) : -1;
    const glm::vec3 at = transform().position();
    status = Status::Exploding;
    MyDestroy();
    const ChainTemplates* mu = ChainContext::Templates();
    if (colour && mu && index < int(mu->sphereExplosionColors.size()))
        Instantiate(mu->sphereExplosionColors[index], at);
}

void Sphere::Explode2() {
    if (status == Status::Destroyed || destroying_) return;
    const glm::vec3 at = transform().position();
    status = Status::Exploding;
    MyDestroy();
    if (const ChainTemplates* mu = ChainContext::Templates()) Instantiate(mu->sphereExplosion, at);
}

void Sphere::BreakLayer(int& layer, Ref<GameObject>& cover, bool ice) {
    if (layer <= 0) return;
    layer -= 1;
    const ChainTemplates* mu = ChainContext::Templates();
    if (layer == 0) {
        if (GameObject* c = cover.get()) c->scene()->Destroy(c);
        cover.Reset();
    } else if (mu) {
        SetCoverSprite(cover.get(), ice ? mu->iceCoverSprites : mu->protectCoverSprites, layer - 1,
                       ice ? "ice cover" : "protective cover");
    }
    if (!mu) return;
    const auto& effects = ice ? mu->breakIceFx : mu->breakProtectFx;
    if (layer >= int(effects.size())) {
        Log::Warn(std::string("No ") + (ice ? "ice" : "protective cover") + " break effect for " +
                  std::to_string(layer) + " layers left.");
        return;
    }
    GameObject* fx = Instantiate(effects[layer], transform().position() - kBreakFxDepth * kForward,
                                 glm::quat(1.f, 0.f, 0.f, 0.f), gameObject());
    if (fx) fx->scene()->Destroy(fx, kBreakFxLife);
}

void Sphere::BreakIce() {
    BreakLayer(iceLayer, iceCover, true);
}

void Sphere::BreakProtect() {
    BreakLayer(protectLayer, protectCover, false);
}

// ---- engine hooks ----

GameObject* Sphere::CreateVisual(const PrefabPtr& prefab) {
    SphereController* c = controller.get();
    return Instantiate(prefab, transform().position(), glm::quat(1.f, 0.f, 0.f, 0.f),
                       c ? c->gameObject() : nullptr);
}

void Sphere::Start() {
    collider_ = gameObject()->GetComponent<Collider>();
    SphereController* c = controller.get();
    if (isHeader() && status == Status::Moving && type != Type::Trace && c) {
        // The head of a new segment enters slowly and settles to the level speed by the end of the
        // slow-down.
        tweeningTo = c->defaultSpeed;
        SetSpeed(ENTRY_SPEED);
    }
    const ChainTemplates* mu = ChainContext::Templates();
    if (!mu) return;
    if (IsNormal(type) || type == Type::MultiColor) shadow = CreateVisual(mu->ballShadow);
    if (iceLayer > 0) {
        iceCover = CreateVisual(mu->iceCover);
        SetCoverSprite(iceCover.get(), mu->iceCoverSprites, iceLayer - 1, "ice cover");
    }
    if (protectLayer > 0) {
        protectCover = CreateVisual(mu->protectCover);
        SetCoverSprite(protectCover.get(), mu->protectCoverSprites, protectLayer - 1, "protective cover");
    }
    PlaceVisuals();
}

void Sphere::Update() {
    const float dt = Time::deltaTime();
    switch (status) {
        case Status::Preparing:
            if (shooterAim())
                if (auto aim = shooterAim()()) UpdateRotation(*aim, kPreparingSpin);
            break;
        case Status::Joining:
            transform().Rotate(kForward, kJoiningSpin * dt);
            break;
        case Status::Flying: {
            const float v = slomotion ? SLOW_FLYING_SPEED : FLYING_SPEED;
            transform().SetPosition(transform().position() + flyingDirection * (dt * v));
            if (shooterAim())
                if (auto aim = shooterAim()()) UpdateRotation(*aim, kFlyingSpin);
            break;
        }
        default:
            break;
    }
    PlaceVisuals();
}

void Sphere::PlaceVisuals() {
    const glm::vec3 at = Body(this).position();
    if (GameObject* s = shadow.get()) s->transform().SetPosition(at + kShadowOffset);
    if (iceLayer > 0)
        if (GameObject* c = iceCover.get()) c->transform().SetPosition(at - kCoverDepth * kForward);
    if (protectLayer > 0)
        if (GameObject* c = protectCover.get()) c->transform().SetPosition(at - kCoverDepth * kForward);
}

}  // namespace lumo

#include "level/AutoPlayer.h"

#include <algorithm>
#include <cmath>

#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/GioiHanCanonUp.h"
#include "level/MainController.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiElement.h"

namespace lumo {

namespace {

uint64_t Key(const Sphere* s) {
    const ObjectId id = static_cast<const Object*>(s)->id();
    return (uint64_t(id.index) << 32) | id.generation;
}

// Fastest a chain ball is believed to move; faster apparent moves are jumps (a ball placed anew).
constexpr float kMaxBallSpeed = 8.f;
// Presses stay this far from the cannon's centre, clear of the gunner that swaps when pressed.
constexpr float kClearOfCannon = 1.6f;

}  // namespace

void AutoPlayer::OnSceneChanged(Engine&) {
    lastPositions_.clear();
    positions_.clear();
    lastTime_ = -1;
    lastFlying_.Reset();
    swappedForThisShot_ = false;
    waitFrames_ = 0;
    shots_ = swaps_ = 0;
    lastPlan_ = {};
}

void AutoPlayer::CountShots(BallShooter& shooter) {
    Sphere* flying = shooter.flyingBall.get();
    if (!flying || lastFlying_.Is(flying)) return;
    lastFlying_ = flying;
    ++shots_;
    swappedForThisShot_ = false;
}

bool AutoPlayer::Look(ShotPlanner::View& view) {
    MainController* mc = MainController::instance.get();
    BallShooter* shooter = BallShooter::instance.get();
    if (!mc || !shooter) return false;
    const double now = Time::timeAsDouble();
    const float dt = lastTime_ >= 0 ? float(now - lastTime_) : 0.f;

    view.chains.clear();
    for (const Ref<SphereController>& ref : mc->sphereControllers) {
        ShotPlanner::Chain& chain = view.chains.emplace_back();
        SphereController* ctrl = ref.get();
        if (!ctrl) continue;
        // Track length from each point to the hole.
        const std::vector<glm::vec3>& points = ctrl->waypoints();
        std::vector<float> rest(points.size(), 0.f);
        for (int i = int(points.size()) - 2; i >= 0; --i)
            rest[size_t(i)] = rest[size_t(i + 1)] + glm::distance(points[size_t(i)], points[size_t(i + 1)]);
        const Sphere* previous = nullptr;
        const Sphere* head = nullptr;
        for (const Ref<Sphere>& r : ctrl->spheres) {
            Sphere* s = r.get();
            if (!s || (s->status != Sphere::Status::Moving && s->status != Sphere::Status::Joining)) continue;
            ShotPlanner::Ball& b = chain.balls.emplace_back();
            b.position = s->transform().position();
            b.position.z = 0;
            b.type = s->type;
            b.linkedFront = previous && s->leader() == previous;
            b.ice = s->iceLayer + s->protectLayer;
            b.places = InsertionSide::CandidatePlaces(*s);
            const int next = std::clamp(s->pathIndex + 1, 0, int(points.size()) - 1);
            b.toHole =
                points.empty() ? 0.f : rest[size_t(next)] + glm::distance(b.position, points[size_t(next)]);
            auto it = lastPositions_.find(Key(s));
            if (it != lastPositions_.end() && dt > 0) {
                const glm::vec3 v = (b.position - it->second) / dt;
                if (glm::length(v) <= kMaxBallSpeed) b.velocity = v;
            }
            // Its way ahead along the track: its segment's head sets the pace, easing towards the
            // level speed while the entry slow-down runs.
            if (!b.linkedFront) head = s;
            const Sphere* h = head ? head : s;
            const float v0 = h->speed * float(h->direction());
            float v1 = v0, rem = 0;
            if (h->IsEasingSpeed() && h->tweeningTo) {
                v1 = *h->tweeningTo * float(h->direction());
                rem = h->GetRemainingTime();
            }
            auto travelled = [&](float t) {
                if (t <= rem) return v0 * t + (v1 - v0) * t * t / (2 * rem);
                return (v0 + v1) * 0.5f * rem + v1 * (t - rem);
            };
            if ((std::abs(v0) > 1e-4f || std::abs(v1) > 1e-4f) && points.size() >= 2) {
                b.future.reserve(ShotPlanner::FUTURE_STEPS);
                b.future.push_back(b.position);
                for (int k = 1; k < ShotPlanner::FUTURE_STEPS; ++k) {
                    const float d = travelled(ShotPlanner::FUTURE_STEP * float(k));
                    int at = s->pathIndex;
                    auto p = SphereController::GetPosition(points, b.position, s->pathIndex, d > 0 ? 1 : -1,
                                                           std::abs(d), at);
                    b.future.push_back(p ? glm::vec3(glm::vec2(*p), 0.f) : b.future.back());
                    b.reach = std::max(b.reach, glm::distance(b.future.back(), b.position));
                }
            }
            previous = s;
        }
    }
    ShotPlanner::Cannon& cn = view.cannon;
    cn.pivot = shooter->assembly()->transform().position();
    cn.pivot.z = 0;
    glm::vec3 muzzle = shooter->muzzlePosition();
    muzzle.z = 0;
    cn.muzzleDistance = glm::length(muzzle - cn.pivot);
    cn.bar = shooter->type != BallShooter::Type::Rotate;
    cn.barLow = -BallShooter::BAR_LIMIT;
    cn.barHigh = BallShooter::BAR_LIMIT;
    if (cn.bar)
        if (GameObject* limits = shooter->gameObject()->scene()->Find("GioiHanCanonUp"))
            if (GioiHanCanonUp* g = limits->GetComponent<GioiHanCanonUp>()) {
                if (GameObject* a = g->A.get()) cn.barLow = a->transform().position().x;
                if (GameObject* b = g->B.get()) cn.barHigh = b->transform().position().x;
            }
    return true;
}

bool AutoPlayer::TouchPoint(const ShotPlanner::Plan& plan, const ShotPlanner::View& view,
                            glm::vec3& out) const {
    const Camera& cam = Engine::Current().camera();
    const glm::vec2 half = view.fieldHalf - glm::vec2(0.1f);
    auto free = [&](glm::vec3 p) {
        if (std::abs(p.x) > half.x || std::abs(p.y) > half.y) return false;
        const glm::vec3 s = cam.WorldToScreenPoint(p);
        return !UiElement::AnyRaycastTargetAt({s.x, s.y});
    };
    const ShotPlanner::Cannon& cn = view.cannon;
    if (cn.bar) {
        for (float up : {2.5f, 3.5f, 4.5f, 6.f}) {
            const glm::vec3 p(plan.aim.x, cn.pivot.y + up, 0.f);
            if (free(p)) {
                out = p;
                return true;
            }
        }
        return false;
    }
    float far = std::max(glm::length(glm::vec2(plan.aim - cn.pivot)), kClearOfCannon);
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(plan.direction[axis]) > 1e-5f) {
            const float edge = ((plan.direction[axis] > 0 ? half[axis] : -half[axis]) - cn.pivot[axis]) /
                               plan.direction[axis];
            if (edge > 0) far = std::min(far, edge);
        }
    for (float f : {1.f, 0.8f, 0.6f, 0.4f, 0.2f}) {
        const glm::vec3 p = cn.pivot + plan.direction * std::max(far * f, kClearOfCannon);
        if (free(p)) {
            out = p;
            return true;
        }
    }
    return false;
}

void AutoPlayer::OnFrame(Engine& engine) {
    MainController* mc = MainController::instance.get();
    BallShooter* shooter = BallShooter::instance.get();
    if (!mc || !shooter) return;
    CountShots(*shooter);

    // Ball places every frame, so that motion can be read when a shot is planned.
    std::swap(lastPositions_, positions_);
    positions_.clear();
    for (const Ref<SphereController>& ref : mc->sphereControllers)
        if (SphereController* ctrl = ref.get())
            for (const Ref<Sphere>& r : ctrl->spheres)
                if (Sphere* s = r.get())
                    positions_[Key(s)] = glm::vec3(glm::vec2(s->transform().position()), 0.f);
    struct TimeMark {
        double& last;
        ~TimeMark() { last = Time::timeAsDouble(); }
    } mark{lastTime_};

    if (mc->status != MainController::Status::Playing) return;
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    Sphere* current = shooter->currentBall();
    if (!current || !shooter->CanFire() || shooter->isExchanging) return;

    ShotPlanner::View view;
    if (!Look(view)) return;

    const ShotPlanner::Plan plan = ShotPlanner::Best(view, current->type);
    Sphere* next = shooter->nextBall();
    if (next && !swappedForThisShot_ && next->type != current->type) {
        const ShotPlanner::Plan other = ShotPlanner::Best(view, next->type);
        if (other.valid && (!plan.valid || other.value > plan.value + SWAP_MARGIN)) {
            engine.input().PushSecondaryDown();
            swappedForThisShot_ = true;
            ++swaps_;
            waitFrames_ = 1;
            return;
        }
    }
    if (!plan.valid) return;
    glm::vec3 touch;
    if (!TouchPoint(plan, view, touch)) return;
    const glm::vec3 s = engine.camera().WorldToScreenPoint(touch);
    const glm::vec2 screen(s.x, s.y);
    Input& in = engine.input();
    in.PushPointerMove(screen);
    in.PushPointerDown(screen);
    in.PushPointerUp(screen);
    lastPlan_ = plan;
    waitFrames_ = 2;
}

}  // namespace lumo

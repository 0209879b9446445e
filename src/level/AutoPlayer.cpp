#include "level/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/BoosterBallChoice.h"
#include "level/BoosterNumber.h"
#include "level/FooterBooster.h"
#include "level/GioiHanCanonUp.h"
#include "level/HoaBooter.h"
#include "level/Item.h"
#include "level/MainController.h"
#include "level/UltiMate.h"
#include "platform/Camera.h"
#include "platform/CircleCollider.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/UiElement.h"

namespace lumo {

namespace {

uint64_t Key(const Object* o) {
    const ObjectId id = o->id();
    return (uint64_t(id.index) << 32) | id.generation;
}

// The colour a colour-changer paints (none for other balls).
int Paints(const Sphere& ball) {
    return ball.type == Sphere::Type::Color ? ball.colorIndex : -1;
}

// The boosters a player in trouble reaches for: with a loaded ball that can make a run, the roll
// back or the bomb rain (the one with more left, the roll back first at the hole); with one that makes
// nothing, the special ball (bomb, wild balls, colour-changer) that serves the field best; the other
// kind when none of those can be had.
constexpr int kRollBack = 4, kBombRain = 0;
constexpr const char* kBoosterNames[] = {"Rain", "Bomb", "MultiColor", "Color", "Backward"};
// Away from the hole, two balls in a row that burst nothing call for a colour-changer when it would
// leave at least this long a run (more than any blast takes).
constexpr float kSetUpRun = 6.f;
// A loaded ball's best shot worth less than this bursts nothing.
constexpr float kWeakShot = 100.f;

// Fastest a chain ball is believed to move; faster apparent moves are jumps (a ball placed anew).
constexpr float kMaxBallSpeed = 8.f;
// Presses stay this far from the cannon's centre, clear of the gunner that swaps when pressed.
constexpr float kClearOfCannon = 1.6f;

}  // namespace

void AutoPlayer::OnSceneChanged(Engine&) {
    places_.clear();
    lastPlaces_.clear();
    lastTime_ = -1;
    lastFlying_.Reset();
    swappedForThisShot_ = false;
    waitFrames_ = 0;
    shots_ = swaps_ = 0;
    plans_ = rechecks_ = dropped_ = 0;
    current_ = next_ = {};
    lastPlan_ = {};
    footer_ = {};
    footerOf_.Reset();
    lastBoosterAt_ = -1e9;
}

void AutoPlayer::CountShots(BallShooter& shooter) {
    Sphere* flying = shooter.flyingBall.get();
    if (!flying || lastFlying_.Is(flying)) return;
    lastFlying_ = flying;
    ++shots_;
    swappedForThisShot_ = false;
    // The ball is on its way: the next shot is planned on the field it leaves behind.
    current_ = next_ = {};
}

void AutoPlayer::Remember(MainController& mc) {
    std::swap(lastPlaces_, places_);
    places_.clear();
    onField_ = false;
    const glm::vec2 half = ShotPlanner::View{}.fieldHalf - glm::vec2(Sphere::RADIUS);
    for (const Ref<SphereController>& ref : mc.sphereControllers)
        if (SphereController* ctrl = ref.get())
            for (const Ref<Sphere>& r : ctrl->spheres)
                if (Sphere* s = r.get()) {
                    const glm::vec3 at(glm::vec2(s->transform().position()), 0.f);
                    places_.push_back({Key(s), at});
                    // A ball a shot could be aimed at: on a track (a pusher is flown past).
                    const bool aimable =
                        (s->status == Sphere::Status::Moving || s->status == Sphere::Status::Joining) &&
                        s->type != Sphere::Type::Pusher;
                    onField_ = onField_ || (aimable && std::abs(at.x) <= half.x && std::abs(at.y) <= half.y);
                }
}

bool AutoPlayer::Look(ShotPlanner::View& view) {
    MainController* mc = MainController::instance.get();
    BallShooter* shooter = BallShooter::instance.get();
    if (!mc || !shooter) return false;
    const double now = Time::timeAsDouble();
    const float dt = lastTime_ >= 0 ? float(now - lastTime_) : 0.f;
    std::sort(lastPlaces_.begin(), lastPlaces_.end(),
              [](const Place& a, const Place& b) { return a.ball < b.ball; });

    // The pictures' lists are kept from look to look, with what they hold.
    view.chains.resize(mc->sphereControllers.size());
    for (size_t c = 0; c < mc->sphereControllers.size(); ++c) {
        ShotPlanner::Chain& chain = view.chains[c];
        size_t count = 0;
        SphereController* ctrl = mc->sphereControllers[c].get();
        if (!ctrl) {
            chain.balls.clear();
            continue;
        }
        // Track length from each point to the hole (the track's own segment lengths are these
        // distances, worked out once).
        const std::vector<glm::vec3>& points = ctrl->waypoints();
        const Track* track = ctrl->track();
        rest_.assign(points.size(), 0.f);
        for (int i = int(points.size()) - 2; i >= 0; --i)
            rest_[size_t(i)] = rest_[size_t(i + 1)] + track->lengths()[size_t(i)];
        const Sphere* previous = nullptr;
        const Sphere* head = nullptr;
        for (const Ref<Sphere>& r : ctrl->spheres) {
            Sphere* s = r.get();
            if (!s || (s->status != Sphere::Status::Moving && s->status != Sphere::Status::Joining)) continue;
            if (count == chain.balls.size()) chain.balls.emplace_back();
            ShotPlanner::Ball& b = chain.balls[count++];
            std::vector<glm::vec3> future = std::move(b.future);
            future.clear();
            b = ShotPlanner::Ball{};
            b.future = std::move(future);
            b.id = Key(s);
            b.position = s->transform().position();
            b.position.z = 0;
            b.type = s->type;
            b.linkedFront = previous && s->leader() == previous;
            b.ice = s->iceLayer + s->protectLayer;
            b.places = InsertionSide::CandidatePlaces(*s);
            const int next = std::clamp(s->pathIndex + 1, 0, int(points.size()) - 1);
            b.toHole =
                points.empty() ? 0.f : rest_[size_t(next)] + glm::distance(b.position, points[size_t(next)]);
            auto it = std::lower_bound(lastPlaces_.begin(), lastPlaces_.end(), b.id,
                                       [](const Place& p, uint64_t id) { return p.ball < id; });
            if (it != lastPlaces_.end() && it->ball == b.id && dt > 0) {
                const glm::vec3 v = (b.position - it->at) / dt;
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
                b.future.push_back(b.position);
                for (int k = 1; k < ShotPlanner::FUTURE_STEPS; ++k) {
                    const float d = travelled(ShotPlanner::FUTURE_STEP * float(k));
                    int at = s->pathIndex;
                    auto p = track->PointAt(b.position, s->pathIndex, d > 0 ? 1 : -1, std::abs(d), at);
                    b.future.push_back(p ? glm::vec3(glm::vec2(*p), 0.f) : b.future.back());
                    b.reach = std::max(b.reach, glm::distance(b.future.back(), b.position));
                }
            }
            previous = s;
        }
        chain.balls.resize(count);
    }
    // Items lying on the field, as long as no shot has taken them, and the flower's seeds once they
    // rest (a shot used up on one makes the loaded ball a bomb, as the bomb item does).
    view.items.clear();
    const Scene& scene = *shooter->gameObject()->scene();
    auto lying = [&](GameObject* o, int kind) {
        const CircleCollider* circle = o->GetComponent<CircleCollider>();
        if (!circle || !circle->enabled || !o->activeInHierarchy()) return;
        ShotPlanner::FieldItem& f = view.items.emplace_back();
        f.position = glm::vec3(glm::vec2(o->transform().position()), 0.f);
        f.reach = circle->radius * std::max(o->transform().localScale.x, 0.f) + Sphere::RADIUS;
        f.kind = kind;
        f.id = Key(o);
    };
    for (GameObject* o : scene.FindGameObjectsWithTag("Item"))
        if (const Item* item = o->GetComponent<Item>(); item && !item->taken()) lying(o, int(item->kind()));
    for (GameObject* o : scene.FindGameObjectsWithTag("Key"))
        if (HoaBooter::IsSeedReady(*o)) lying(o, int(ItemKind::Bomb));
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

void AutoPlayer::PlanAnew(Sphere& current, Sphere* next) {
    current_ = next_ = {};
    if (!Look(view_)) return;
    planner_.Prepare(view_);
    ++plans_;
    current_ = {Key(&current), current.type, planner_.Best(current.type, Paints(current))};
    if (next && !swappedForThisShot_ && next->type != current.type)
        next_ = {Key(next), next->type, planner_.Best(next->type, Paints(*next))};
}

FooterBooster* AutoPlayer::Footer(MainController& mc, int id) {
    if (!footerOf_.Is(&mc)) {
        footerOf_ = &mc;
        footer_ = {};
        for (FooterBooster* b : mc.gameObject()->scene()->FindObjectsOfType<FooterBooster>()) {
            const int bid = b->boosterNumber ? b->boosterNumber->boosterID : b->boosterID;
            if (bid >= 0 && bid < FooterBooster::BOOSTERS) footer_[size_t(bid)] = b;
        }
    }
    return id >= 0 && id < FooterBooster::BOOSTERS ? footer_[size_t(id)].get() : nullptr;
}

bool AutoPlayer::PressBooster(Engine& engine, MainController& mc, const Sphere& current, bool nextWeak) {
    Input& in = engine.input();
    // A charged ultimate makes the loaded ball a breaker: worth more than any plain ball.
    if (UltiMate* ultimate = UltiMate::instance.get())
        if (ultimate->Charged() && ShotPlanner::IsColour(current.type)) {
            in.PushKeyDown(Input::Key::U);
            Log::Info("Autoplay: booster Ultimate");
            return true;
        }
    if (Time::time() - lastBoosterAt_ < BOOSTER_GAP) return false;
    const bool weak = !current_.plan.valid || current_.plan.value < kWeakShot;
    auto press = [&](int id) {
        in.PushKeyDown(FooterBooster::KeyFor(id));
        Log::Info(std::string("Autoplay: booster ") + kBoosterNames[id]);
        lastBoosterAt_ = Time::time();
        return true;
    };
    auto usable = [&](int id) {
        FooterBooster* booster = Footer(mc, id);
        return booster && booster->Check() == FooterBooster::Outcome::Used;
    };
    auto holdBack = [&] {
        // The one with more stock left; of two alike, the roll back when the front is at the hole.
        auto stock = [&](int id) {
            const BoosterNumber* badge = Footer(mc, id) ? Footer(mc, id)->boosterNumber.get() : nullptr;
            return badge ? badge->stock() : 0;
        };
        const bool atTheHole = planner_.FrontToHole() < NEAR_HOLE / 2;
        const bool rollFirst =
            stock(kRollBack) != stock(kBombRain) ? stock(kRollBack) > stock(kBombRain) : atTheHole;
        const int first = rollFirst ? kRollBack : kBombRain, second = rollFirst ? kBombRain : kRollBack;
        return usable(first) ? first : usable(second) ? second : -1;
    };
    auto special = [&](float minRun) {
        std::array<bool, FooterBooster::BOOSTERS> can{};
        for (int id : {BoosterBallChoice::BOMB, BoosterBallChoice::WILD, BoosterBallChoice::COLOR})
            can[size_t(id)] = usable(id);
        return BoosterBallChoice::Choose(planner_, can, SphereController::NumberOfColors(), minRun);
    };
    if (planner_.FrontToHole() > NEAR_HOLE) {
        if (weak && nextWeak && special(kSetUpRun) == BoosterBallChoice::COLOR)
            return press(BoosterBallChoice::COLOR);
        return false;
    }
    int id = weak ? special(0) : holdBack();
    if (id < 0) id = weak ? holdBack() : special(0);
    if (id < 0) return false;
    return press(id);
}

void AutoPlayer::OnFrame(Engine& engine) {
    MainController* mc = MainController::instance.get();
    BallShooter* shooter = BallShooter::instance.get();
    if (!mc || !shooter) return;
    CountShots(*shooter);
    Remember(*mc);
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
    if (!current || !shooter->CanFire() || shooter->isExchanging || !onField_) return;
    // A special ball is on its way into the cannon (an item, a seed or a booster asked for it): the
    // loaded ball is about to change.
    if (shooter->applyUpdate) return;
    Sphere* next = shooter->nextBall();

    // A ball swapped in is planned anew: its plan from before the swap served to choose it, and
    // the field has moved on while the balls changed places (checking that plan again instead
    // played measurably worse).
    const uint64_t loaded = Key(current);
    bool fresh = false;
    if (current_.ball != loaded || current_.type != current->type || !current_.plan.valid) {
        PlanAnew(*current, next);
        fresh = true;
    } else {
        // Planned in an earlier frame: the chain has moved since.
        ++rechecks_;
        if (!Look(view_)) return;
        planner_.Prepare(view_);
        if (!planner_.Recheck(current_.plan, current->type, Paints(*current))) {
            ++dropped_;
            PlanAnew(*current, next);
            fresh = true;
        }
    }
    // With the field just looked at: a chain near the hole calls for a booster first.
    // The next ball bursts nothing either: it is of the same kind, or its best shot is weak.
    const bool nextWeak = !next || next->type == current->type ||
                          (next_.ball == Key(next) && (!next_.plan.valid || next_.plan.value < kWeakShot));
    if (fresh && useBoosters && PressBooster(engine, *mc, *current, nextWeak)) {
        // The booster acts in the next frames (the loaded ball may change): look again then.
        current_ = next_ = {};
        waitFrames_ = BOOSTER_WAIT_FRAMES;
        return;
    }
    const ShotPlanner::Plan& plan = current_.plan;
    if (fresh && next && next_.ball == Key(next) && next_.plan.valid &&
        (!plan.valid || next_.plan.value > plan.value + SWAP_MARGIN)) {
        engine.input().PushSecondaryDown();
        swappedForThisShot_ = true;
        ++swaps_;
        waitFrames_ = 1;
        return;
    }
    if (!plan.valid) {
        waitFrames_ = RETRY_FRAMES;
        return;
    }
    glm::vec3 touch;
    if (!TouchPoint(plan, view_, touch)) return;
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

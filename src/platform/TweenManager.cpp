/*
 * Keeps the tweens in a list in creation order and advances them once per step. Add validates and
 * stores an entry, and Start fixes its start value and duration, at once or when the delay runs
 * out. Advance then turns elapsed time into a phase from 0 to 1, which Apply eases and writes to
 * the target or hands to onUpdate. Callbacks may start or stop tweens in the middle of a step, so
 * stopping only marks an entry dead and Step frees the dead ones at its end.
 */
#include "platform/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ObjectRegistry.h"
#include "platform/Spline.h"
#include "platform/Time.h"

namespace lumo {

namespace {

// Slack for comparing accumulated frame times with durations (60 float steps of 1/60 s are not
// exactly 1 s).
constexpr double kEps = 1e-6;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Entries hold ids instead of pointers and resolve them here at each use, so an object that went
// away between steps is noticed. One marked destroyed but still in memory counts as gone too.
Object* Alive(ObjectId id) {
    Object* o = ObjectRegistry::Resolve(id);
    return o && !o->IsDestroyed() ? o : nullptr;
}

// Seconds for a change of size `distance`; 0 means "apply at once".
double Duration(const TweenParams& p, double distance) {
    // A speed that is set but unusable gives 0 and does not fall back to time. A distance of 6 at
    // speed 3 takes 2 seconds.
    if (p.speed != -1.f) {
        if (!(std::isfinite(p.speed) && p.speed > 0)) return 0;
        double d = distance / p.speed;
        // Distances measured with glm::length can overflow float to infinity; the end value is
        // then applied at once, since an infinite duration would never finish.
        return std::isfinite(d) ? d : 0;
    }
    return std::isfinite(p.time) && p.time > 0 ? double(p.time) : 0;
}

glm::vec3 CurrentPosition(GameObject* o, bool local) {
    return local ? o->transform().localPosition : o->transform().position();
}

}  // namespace

// Lives on the heap, so a reference to it stays valid when a callback adds tweens and the list
// reallocates. Once dead is set the entry is skipped everywhere and waits to be erased.
struct TweenManager::Entry {
    uint64_t id = 0;
    Kind kind = Kind::Value;
    ObjectId target;
    ObjectId owner;  // none: callbacks always run
    TweenParams params;
    glm::vec3 from{0.f}, to{0.f};  // value tweens use x
    std::vector<glm::vec3> points;
    Spline spline;
    double delayLeft = 0;
    double duration = 0;
    double elapsed = 0;
    uint64_t bornFrame = 0;
    bool started = false;
    bool instant = false;
    bool forward = true;
    bool dead = false;
};

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

void TweenManager::OnFrame(Engine&) {
    Step(Time::deltaTime(), Time::unscaledDeltaTime());
}

uint64_t TweenManager::MoveTo(GameObject* target, glm::vec3 position, TweenParams params) {
    if (!Finite(position)) {
        Log::Warn("Tween ignored: move target is not a finite position.");
        return 0;
    }
    return Add(Kind::Move, target, std::move(params), position, 0, {});
}

uint64_t TweenManager::MoveAlongPath(GameObject* target, std::vector<glm::vec3> points, TweenParams params) {
    if (!std::all_of(points.begin(), points.end(), Finite)) {
        Log::Warn("Tween ignored: a path point is not a finite position.");
        return 0;
    }
    // Only a warning: the tween is still added, so its onComplete runs on the next step.
    if (points.empty() && target)
        Log::Warn("Tween along an empty path on \"" + target->name + "\": nothing moves.");
    return Add(Kind::Path, target, std::move(params), glm::vec3(0.f), 0, std::move(points));
}

uint64_t TweenManager::ScaleTo(GameObject* target, glm::vec3 scale, TweenParams params) {
    if (!Finite(scale)) {
        Log::Warn("Tween ignored: target scale is not finite.");
        return 0;
    }
    return Add(Kind::Scale, target, std::move(params), scale, 0, {});
}

uint64_t TweenManager::ValueTo(GameObject* target, float from, float to, TweenParams params) {
    if (!std::isfinite(from) || !std::isfinite(to)) {
        Log::Warn("Tween ignored: value end points are not finite.");
        return 0;
    }
    return Add(Kind::Value, target, std::move(params), glm::vec3(to, 0, 0), from, {});
}

uint64_t TweenManager::Add(Kind kind, GameObject* target, TweenParams params, glm::vec3 to, float from,
                           std::vector<glm::vec3> points) {
    if (!target && kind != Kind::Value) {
        Log::Warn("Tween ignored: no target object.");
        return 0;
    }
    // Refused without a log line, unlike a null target.
    if (target && target->IsDestroyed()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->kind = kind;
    if (target) e->target = target->id();
    // Read before params is moved from below, and after the target id is set, because that id is
    // the fallback owner.
    e->owner = !params.owner.IsNone() ? params.owner : e->target;
    e->delayLeft = std::isfinite(params.delay) && params.delay > 0 ? params.delay : 0.0;
    e->params = std::move(params);
    e->from = glm::vec3(from, 0, 0);
    e->to = to;
    e->points = std::move(points);
    e->bornFrame = Time::frameCount();
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    // Without a delay the start value is taken and older tweens are replaced right here, though
    // time first advances in a later frame. If the tween is instant, onUpdate runs before the
    // caller has received the id.
    if (ref.delayLeft <= 0) Start(ref, target);
    return ref.id;
}

void TweenManager::Start(Entry& e, GameObject* target) {
    const bool local = e.params.local;
    double distance = 0;
    switch (e.kind) {
        case Kind::Move:
            e.from = CurrentPosition(target, local);
            distance = glm::length(e.to - e.from);
            break;
        case Kind::Path: {
            std::vector<glm::vec3> pts = std::move(e.points);
            if (!pts.empty()) {
                glm::vec3 here = CurrentPosition(target, local);
                if (glm::length(pts.front() - here) > 1e-6f) pts.insert(pts.begin(), here);
                e.spline = Spline(pts);
                distance = e.spline.length();
            }
            break;
        }
        case Kind::Scale:
            e.from = target->transform().localScale;
            distance = glm::length(e.to - e.from);
            break;
        case Kind::Value:
            // Subtracted in double because the float difference can overflow: from -3e38 to 3e38
            // would give infinity.
            distance = std::abs(double(e.to.x) - double(e.from.x));
            break;
    }
    // An empty path has nothing to run through, whatever its time.
    e.duration = e.kind == Kind::Path && e.spline.empty() ? 0 : Duration(e.params, distance);
    e.instant = !(e.duration > 0);
    e.started = true;
    if (e.kind != Kind::Value) {
        // The newest move (or scale) of an object wins.
        const bool move = e.kind == Kind::Move || e.kind == Kind::Path;
        // Tweens still waiting for their delay are spared and take over when they start
        // themselves. This runs before Apply below: an onUpdate called there may start a newer
        // move, which this loop would otherwise kill.
        for (auto& o : entries_) {
            if (o.get() == &e || o->dead || !o->started || o->target != e.target) continue;
            bool otherMove = o->kind == Kind::Move || o->kind == Kind::Path;
            if (o->kind != Kind::Value && otherMove == move) o->dead = true;
        }
    }
    if (e.instant) Apply(e, target, 1.0);
}

void TweenManager::Apply(Entry& e, GameObject* target, double phase) {
    const float eased = Ease(e.params.ease, float(phase));
    float reported = eased;
    switch (e.kind) {
        case Kind::Move: {
            glm::vec3 p = e.from + (e.to - e.from) * eased;
            if (e.params.local)
                target->transform().localPosition = p;
            else
                target->transform().SetPosition(p);
            break;
        }
        case Kind::Path:
            if (!e.spline.empty()) {
                glm::vec3 p = e.spline.PointAt(eased);
                if (e.params.local)
                    target->transform().localPosition = p;
                else
                    target->transform().SetPosition(p);
            }
            break;
        case Kind::Scale:
            target->transform().localScale = e.from + (e.to - e.from) * eased;
            break;
        case Kind::Value:
            reported = e.from.x + (e.to.x - e.from.x) * eased;
            break;
    }
    // Comes last, so the callback sees the target already in its new place and may stop this
    // tween.
    if (e.params.onUpdate && OwnerAlive(e)) e.params.onUpdate(reported);
}

void TweenManager::Complete(Entry& e) {
    // Entries are only freed at the end of a step, so the callable outlives the call.
    if (e.params.onComplete && OwnerAlive(e)) e.params.onComplete();
}

bool TweenManager::OwnerAlive(const Entry& e) const {
    return e.owner.IsNone() || Alive(e.owner);
}

void TweenManager::Advance(Entry& e, double dt) {
    GameObject* target = nullptr;
    if (!e.target.IsNone()) {
        target = static_cast<GameObject*>(Alive(e.target));
        if (!target) {
            e.dead = true;
            return;
        }
        // Returns before the delay is touched, so an inactive target holds up the delay as well as
        // the motion.
        if (!target->activeInHierarchy()) return;
    }
    if (!e.started) {
        e.delayLeft -= dt;
        if (e.delayLeft > kEps) return;
        // Time left over after the delay counts towards the motion: with 0.010 s of delay left and
        // a step of 0.016 s, the tween starts with 0.006 s elapsed.
        dt = std::max(0.0, -e.delayLeft);
        Start(e, target);
        if (e.dead || e.instant) return;  // an instant tween completes on the next step
    } else if (e.instant) {
        // Marked dead before the callback, so inside onComplete this tween no longer counts as
        // running. Its value was already applied by Start.
        e.dead = true;
        Complete(e);
        return;
    }
    e.elapsed += dt;
    if (e.elapsed + kEps < e.duration) {
        double p = e.elapsed / e.duration;
        // The phase is mirrored before easing, so a backward pass retraces the same values: a
        // quarter of the way back is phase 0.75.
        Apply(e, target, e.forward ? p : 1 - p);
        return;
    }
    Apply(e, target, e.forward ? 1.0 : 0.0);
    // onUpdate may have stopped the tween, and then onComplete must not run.
    if (e.dead) return;
    const LoopType loop = e.params.loop;
    if (loop != LoopType::loop && loop != LoopType::pingPong) {
        e.dead = true;
        Complete(e);
        return;
    }
    // Another pass: carry the overshoot so the period stays exact, but never more than one
    // pass per step.
    e.elapsed = std::max(0.0, e.elapsed - e.duration);
    // With a duration of 1 s, an elapsed time of 1.2 carries 0.2 into the next pass, while 2.3
    // leaves 1.3, still a whole pass, and restarts from 0.
    if (e.elapsed >= e.duration) e.elapsed = 0;
    if (loop == LoopType::pingPong) e.forward = !e.forward;
    Complete(e);
}

void TweenManager::Step(float dt, float unscaledDt) {
    // A negative or non-finite step counts as 0. Advance is still called then, so an instant tween
    // can complete while game time stands still.
    const double d = std::isfinite(dt) && dt > 0 ? double(dt) : 0.0;
    const double u = std::isfinite(unscaledDt) && unscaledDt > 0 ? double(unscaledDt) : 0.0;
    const uint64_t frame = Time::frameCount();
    // Index loop over the tweens that existed before this step: callbacks may add more.
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i].get();
        // The frame check holds back tweens made earlier in this frame, before the step began; the
        // fixed count holds back those made during it.
        if (e->dead || e->bornFrame == frame) continue;
        Advance(*e, e->params.unscaled ? u : d);
    }
    // The one place where entries are freed: erasing in Stop would shift the indices of a running
    // step and could destroy a callable while it executes. The remaining tweens keep their order.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

// Matches by target, value tweens included. A tween that merely names the object as its owner goes
// on.
void TweenManager::Stop(const GameObject* target) {
    if (!target) return;
    for (auto& e : entries_)
        if (e->target == target->id()) e->dead = true;
}

// Ids start at 1 and are not reused, so 0 or the id of a finished tween matches nothing.
void TweenManager::Stop(uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) e->dead = true;
}

void TweenManager::StopAll() {
    for (auto& e : entries_) e->dead = true;
}

bool TweenManager::IsTweening(const GameObject* target) const {
    if (!target || target->IsDestroyed()) return false;
    for (auto& e : entries_)
        if (!e->dead && e->target == target->id()) return true;
    return false;
}

// A target that is gone makes this false at once, even though the entry is marked dead only when
// it is next advanced.
bool TweenManager::IsRunning(uint64_t id) const {
    for (auto& e : entries_)
        if (!e->dead && e->id == id) return !e->target.IsNone() ? Alive(e->target) != nullptr : true;
    return false;
}

// Counts delayed tweens and those waiting on an inactive target as well.
size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    for (auto& e : entries_)
        if (!e->dead && (e->target.IsNone() || Alive(e->target))) ++n;
    return n;
}

}  // namespace lumo

#include "level/ShotPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumo {

namespace {

using Type = Sphere::Type;

// The boundary removes a shot a little past the visible field.
constexpr float kBoundMargin = 0.4f;
// Aims beside each ball along its track, so either side of it (and each joint) can be chosen.
constexpr float kOffsets[] = {-0.22f, 0.f, 0.22f};
// Radians of aiming error a chosen shot should withstand.
constexpr float kWobble = 0.008f;

// Earliest time at which a point leaving `origin` along `v` crosses out of the box.
float ExitTime(glm::vec3 origin, glm::vec3 v, glm::vec2 half) {
    float t = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        const float p = origin[axis], s = v[axis], h = half[axis];
        if (s > 1e-6f) t = std::min(t, (h - p) / s);
        if (s < -1e-6f) t = std::min(t, (-h - p) / s);
    }
    return std::max(t, 0.f);
}

// Balls of these kinds burst in runs of their own kind when segments meet.
bool Matches(Type t) {
    return ShotPlanner::IsColour(t) || t == Type::Black;
}

// How near the hole the place is, 0 far away to 1 at the hole.
float Urgency(float toHole) {
    return std::exp(-std::max(toHole, 0.f) / 3.f);
}

// Windows of aim: directions round the pivot, or places along the bar.
constexpr int kAngleWindows = 720;
constexpr float kBarWindow = 0.05f;
constexpr float kTwoPi = 6.2831853f;

// The chain with the shot put in at `at`, read in place: nothing is copied.
struct Line {
    const ShotPlanner::Bead* beads;
    int n;  // beads in the chain, the shot not counted
    int at;
    Type shot;
    bool linkFront, linkBack;

    int size() const { return n + 1; }
    Type type(int k) const { return k < at ? beads[k].type : k == at ? shot : beads[k - 1].type; }
    // Ball k is linked to ball k - 1.
    bool linked(int k) const {
        if (k <= 0) return false;
        if (k < at) return beads[k].linked;
        if (k == at) return linkFront;
        if (k == at + 1) return linkBack;
        return beads[k - 1].linked;
    }
    bool covered(int k) const { return k < at ? beads[k].covered : k == at ? false : beads[k - 1].covered; }
    int Covered(int a, int b) const {
        int n2 = 0;
        for (int k = a; k <= b; ++k) n2 += covered(k);
        return n2;
    }
    // The run of colour c through [a, b], grown over links.
    void Grow(int& a, int& b, Type c) const {
        while (a > 0 && linked(a) && type(a - 1) == c) --a;
        while (b + 1 < size() && linked(b + 1) && type(b + 1) == c) ++b;
    }
    // Balls of one colour linked in a row from `i` towards the front (dir -1) or the back (+1).
    int SameFrom(int i, int dir) const {
        if (i < 0 || i >= size() || !ShotPlanner::IsColour(type(i))) return 0;
        int count = 1;
        for (int j = i;; j += dir) {
            const int k = j + dir;
            if (k < 0 || k >= size()) break;
            const bool link = dir < 0 ? linked(j) : linked(k);
            if (!link || type(k) != type(i)) break;
            ++count;
        }
        return count;
    }
};

int Wrap(int k, int n) {
    return ((k % n) + n) % n;
}

}  // namespace

glm::vec3 ShotPlanner::Ball::At(float t) const {
    if (future.size() < 2) return position + velocity * t;
    const float f = std::clamp(t / FUTURE_STEP, 0.f, float(future.size() - 1));
    const size_t i = std::min(size_t(f), future.size() - 2);
    return glm::mix(future[i], future[i + 1], f - float(i));
}

glm::vec3 ShotPlanner::Ball::VelocityAt(float t) const {
    if (future.size() < 2) return velocity;
    const float f = std::clamp(t / FUTURE_STEP, 0.f, float(future.size() - 1));
    const size_t i = std::min(size_t(f), future.size() - 2);
    return (future[i + 1] - future[i]) / FUTURE_STEP;
}

void ShotPlanner::Beads(const Chain& chain, std::vector<Bead>& out) {
    out.clear();
    for (size_t i = 0; i < chain.balls.size(); ++i) {
        const Ball& b = chain.balls[i];
        out.push_back({b.type, i > 0 && b.linkedFront, b.ice > 0});
    }
}

ShotPlanner::Outcome ShotPlanner::Insert(const Bead* beads, int n, int at, bool linkFront, bool linkBack,
                                         Type shot) {
    Outcome out;
    at = std::clamp(at, 0, n);
    if (at > 0 && at < n && beads[at].linked && beads[at - 1].type == beads[at].type &&
        beads[at].type != shot && IsColour(beads[at].type))
        out.splitsPair = true;
    const Line line{beads, n, at, shot, linkFront && at > 0, linkBack && at < n};

    int a = at, b = at;
    if (shot == Type::MultiColor) {
        // A wild ball takes the runs on both sides when it has neighbours on both; with one side only,
        // that side's run, or the next two balls whatever their colours.
        const bool front = line.linked(at);
        const bool back = at + 1 < line.size() && line.linked(at + 1);
        const int f = front ? line.SameFrom(at - 1, -1) : 0;
        const int r = back ? line.SameFrom(at + 1, +1) : 0;
        if (front && back) {
            a = at - f;
            b = at + r;
        } else if (back) {
            const int two = at + 2 < line.size() && line.linked(at + 2) ? 2 : 0;
            b = at + std::max(r, two);
        } else if (front) {
            const int two = at - 1 > 0 && line.linked(at - 1) ? 2 : 0;
            a = at - std::max(f, two);
        }
    } else if (IsColour(shot)) {
        line.Grow(a, b, shot);
    }
    out.run = b - a + 1;
    if (out.run < 3 || !(IsColour(shot) || shot == Type::MultiColor)) return out;

    // The first burst, then the two ends across the gap: matching ends meet and are tested again.
    // [lo, hi] is what has gone so far.
    int covered = line.Covered(a, b);
    out.exploded += b - a + 1 - covered;
    int lo = a, hi = b;
    while (covered == 0) {  // covered balls stay where they are: no clean gap
        const int i = lo - 1, j = hi + 1;
        if (i < 0 || j >= line.size()) break;
        const Type c = line.type(i);
        if (!Matches(c) || line.type(j) != c) break;
        a = i;
        b = j;
        line.Grow(a, b, c);
        const int run = (i - a + 1) + (b - j + 1);
        if (run < 3) break;
        covered = line.Covered(a, i) + line.Covered(j, b);
        out.exploded += run - covered;
        ++out.reactions;
        lo = a;
        hi = b;
    }
    return out;
}

void ShotPlanner::Prepare(const View& view) {
    view_ = &view;
    aims_.clear();
    motions_.clear();
    spanLow_.clear();
    spanHigh_.clear();
    beads_.clear();
    chainStart_.clear();
    const Cannon& cn = view.cannon;
    const float s = Sphere::FLYING_SPEED, m = cn.muzzleDistance;
    const glm::vec2 pivot(cn.pivot);
    const float muzzleY = cn.pivot.y + m;
    const int windows = cn.bar ? int(std::ceil((2 * view.fieldHalf.x + 2) / kBarWindow)) : kAngleWindows;
    const float barStart = -view.fieldHalf.x - 1;

    for (int c = 0; c < int(view.chains.size()); ++c) {
        const auto& balls = view.chains[size_t(c)].balls;
        chainStart_.push_back(int(beads_.size()));
        for (int i = 0; i < int(balls.size()); ++i) {
            const Ball& ball = balls[size_t(i)];
            beads_.push_back({ball.type, i > 0 && ball.linkedFront, ball.ice > 0});
            if (ball.type == Type::Pusher) continue;  // a shot flies on past a pusher
            // When the shot comes by it, and its motion taken as straight around then.
            float near = 0;
            for (int k = 0; k < 2; ++k) {
                const glm::vec3 p = ball.At(near);
                const float gap = cn.bar ? p.y - muzzleY : glm::length(glm::vec2(p) - pivot) - m;
                near = std::max(gap - TOUCH, 0.f) / s;
            }
            Motion& mo = motions_.emplace_back();
            mo.chain = c;
            mo.ball = i;
            mo.bv = ball.VelocityAt(near);
            const glm::vec3 at = ball.At(near);
            mo.b0 = at - mo.bv * near;

            // Its window: a shot leaves the muzzle at distance m + s t (bar: height muzzleY + s t) and
            // the ball's own distance changes no faster than its speed v, so the two are within TOUCH
            // of each other only within `spread` of `near`; then the ball is within R of `at`.
            int low = 0, high = -1;  // none
            const float v = glm::length(glm::vec2(mo.bv));
            const float start = cn.bar ? mo.b0.y - muzzleY : glm::length(glm::vec2(mo.b0) - pivot) - m;
            if (v > 0.5f * s) {
                low = 0, high = windows - 1;
            } else if (start >= -TOUCH - 1e-3f) {  // else it stays inside the muzzle's reach
                const float gap = cn.bar ? at.y - muzzleY : glm::length(glm::vec2(at) - pivot) - m;
                const float e = gap - s * near;
                const float spread = (TOUCH + std::abs(e)) / (s - v);
                const float R = TOUCH + v * spread + 1e-3f;
                if (cn.bar) {
                    low = std::max(int(std::floor((at.x - R - barStart) / kBarWindow)), 0);
                    high = std::min(int(std::floor((at.x + R - barStart) / kBarWindow)), windows - 1);
                } else {
                    const float d = glm::length(glm::vec2(at) - pivot);
                    const float behind = std::max(R - m, 0.f);
                    if (d * d <= R * R + behind * behind + 1e-4f || R >= d) {
                        low = 0, high = windows - 1;
                    } else {
                        const float w = std::asin(R / d) + 1e-4f;
                        const float centre = std::atan2(at.y - pivot.y, at.x - pivot.x) + kTwoPi / 2;
                        low = int(std::floor((centre - w) / kTwoPi * float(windows)));
                        high = int(std::floor((centre + w) / kTwoPi * float(windows)));
                    }
                }
            }
            spanLow_.push_back(low);
            spanHigh_.push_back(high);
        }
    }
    // Each window's motions, in the order of the chains and their balls.
    windowStart_.assign(size_t(windows) + 1, 0);
    for (size_t k = 0; k < motions_.size(); ++k)
        for (int w = spanLow_[k]; w <= spanHigh_[k]; ++w) ++windowStart_[size_t(Wrap(w, windows)) + 1];
    for (int w = 0; w < windows; ++w) windowStart_[size_t(w) + 1] += windowStart_[size_t(w)];
    windowItems_.resize(size_t(windowStart_.back()));
    spanFill_.assign(windowStart_.begin(), windowStart_.end() - 1);
    for (size_t k = 0; k < motions_.size(); ++k)
        for (int w = spanLow_[k]; w <= spanHigh_[k]; ++w)
            windowItems_[size_t(spanFill_[size_t(Wrap(w, windows))]++)] = int(k);
}

int ShotPlanner::WindowOf(glm::vec3 origin, glm::vec3 dir) const {
    const Cannon& cn = view_->cannon;
    const int windows = int(windowStart_.size()) - 1;
    if (cn.bar) {
        if (std::abs(dir.x) > 1e-6f || dir.y <= 0 ||
            std::abs(origin.y - cn.pivot.y - cn.muzzleDistance) > 1e-3f)
            return -1;
        const int w = int(std::floor((origin.x + view_->fieldHalf.x + 1) / kBarWindow));
        return w >= 0 && w < windows ? w : -1;
    }
    const glm::vec2 muzzle = glm::vec2(cn.pivot) + glm::vec2(dir) * cn.muzzleDistance;
    if (glm::length(glm::vec2(origin) - muzzle) > 1e-3f) return -1;
    const float angle = std::atan2(dir.y, dir.x) + kTwoPi / 2;
    return Wrap(int(std::floor(angle / kTwoPi * float(windows))), windows);
}

void ShotPlanner::Test(const Motion& mo, glm::vec3 origin, glm::vec3 s, Hit& best, float& bestTime,
                       float& bestDepth) {
    ++ballTests_;
    const glm::vec3 p0 = origin - mo.b0;
    const glm::vec3 w = s - mo.bv;
    const float qa = glm::dot(w, w);
    const float qb = 2 * glm::dot(p0, w);
    const float qc = glm::dot(p0, p0) - TOUCH * TOUCH;
    const float disc = qb * qb - 4 * qa * qc;
    if (qa < 1e-9f || disc < 0) return;
    const float root = std::sqrt(disc);
    const float tIn = (-qb - root) / (2 * qa), tOut = (-qb + root) / (2 * qa);
    if (tOut < 0) return;
    // Contacts are found once a frame: the first frame at which the two overlap.
    float t = std::ceil(std::max(tIn, 0.f) / FRAME) * FRAME;
    if (t > tOut) t = std::max(tIn, 0.f);
    const float depth = tOut - tIn;
    if (t < bestTime - 1e-6f || (t < bestTime + 1e-6f && depth > bestDepth && best.ball >= 0)) {
        bestTime = t;
        bestDepth = depth;
        best.chain = mo.chain;
        best.ball = mo.ball;
    }
}

ShotPlanner::Hit ShotPlanner::Finish(Hit best, float bestTime, glm::vec3 origin, glm::vec3 s) const {
    if (best.ball < 0 && best.item < 0) return best;
    best.time = bestTime;
    best.shot = origin + s * bestTime;
    return best;
}

ShotPlanner::Hit ShotPlanner::Trace(glm::vec3 origin, glm::vec3 direction) {
    const int window = WindowOf(origin, direction);
    if (window < 0) return TraceEveryBall(origin, direction);
    ++flights_;
    Hit best;
    const glm::vec3 s = direction * Sphere::FLYING_SPEED;
    float bestTime = ExitTime(origin, s, view_->fieldHalf + glm::vec2(kBoundMargin)), bestDepth = 0;
    for (int k = windowStart_[size_t(window)]; k < windowStart_[size_t(window) + 1]; ++k)
        Test(motions_[size_t(windowItems_[size_t(k)])], origin, s, best, bestTime, bestDepth);
    TestItems(origin, s, best, bestTime);
    return Finish(best, bestTime, origin, s);
}

ShotPlanner::Hit ShotPlanner::TraceEveryBall(glm::vec3 origin, glm::vec3 direction) {
    ++flights_;
    Hit best;
    const glm::vec3 s = direction * Sphere::FLYING_SPEED;
    float bestTime = ExitTime(origin, s, view_->fieldHalf + glm::vec2(kBoundMargin)), bestDepth = 0;
    for (const Motion& mo : motions_) Test(mo, origin, s, best, bestTime, bestDepth);
    TestItems(origin, s, best, bestTime);
    return Finish(best, bestTime, origin, s);
}

void ShotPlanner::TestItems(glm::vec3 origin, glm::vec3 s, Hit& best, float& bestTime) const {
    // Items lie still; one touched in the same frame as a ball hears of the shot first and takes it.
    for (int k = 0; k < int(view_->items.size()); ++k) {
        const FieldItem& item = view_->items[size_t(k)];
        const glm::vec3 p0 = origin - item.position;
        const float qa = glm::dot(s, s);
        const float qb = 2 * glm::dot(p0, s);
        const float qc = glm::dot(p0, p0) - item.reach * item.reach;
        const float disc = qb * qb - 4 * qa * qc;
        if (qa < 1e-9f || disc < 0) continue;
        const float root = std::sqrt(disc);
        const float tIn = (-qb - root) / (2 * qa), tOut = (-qb + root) / (2 * qa);
        if (tOut < 0) continue;
        float t = std::ceil(std::max(tIn, 0.f) / FRAME) * FRAME;
        if (t > tOut) t = std::max(tIn, 0.f);
        if (t <= bestTime + 1e-6f) {
            bestTime = t;
            best.chain = best.ball = -1;
            best.item = k;
        }
    }
}

float ShotPlanner::Value(const Hit& hit, const Outcome& o, Type shot) const {
    const Ball& touched = view_->chains[size_t(hit.chain)].balls[size_t(hit.ball)];
    const float urgent = Urgency(touched.toHole);
    if (touched.type == Type::Convat && shot != Type::Bomb && shot != Type::Color && shot != Type::BanhSet)
        return 60 + 120 * urgent;  // the shot takes the target ball with it
    switch (shot) {
        case Type::Bomb:
        case Type::BanhSet:
            // What the blast takes, and the runs that meet across its gap.
            return (60.f + 100.f * float(o.exploded) + 150.f * float(o.reactions)) * (1.f + urgent);
        case Type::Color:
            // The run of its colour it leaves for a later ball of that colour to burst.
            return 40 + 200 * urgent + 20.f * float(o.run) * (1.f + urgent);
        default:
            break;
    }
    float v = 0;
    if (o.exploded > 0) {
        v = 100.f * float(o.exploded) + 150.f * float(o.reactions);
        v *= 1.f + urgent;
    } else {
        v = o.run >= 2 ? 25.f : 2.f;
        if (o.splitsPair) v -= 15.f;
        // A ball that stays pushes the balls in front of it towards the hole.
        v -= 40.f * urgent;
        if (touched.ice > 0) v += 5.f;  // at least a layer goes
    }
    return v;
}

bool ShotPlanner::AimBeside(const Ball& ball, float offset, Aim& out) const {
    const Cannon& cn = view_->cannon;
    glm::vec3 along = ball.places.front - ball.places.back;
    along.z = 0;
    const float len = glm::length(along);
    along = len > 1e-5f ? along / len : glm::vec3(0.f);
    const glm::vec3 beside = along * offset;
    if (!cn.bar) {
        glm::vec3 p = ball.position + beside;
        float t = FRAME;
        for (int k = 0; k < 3; ++k) {
            p = ball.At(t) + beside;
            const float dist = glm::length(glm::vec2(p - cn.pivot)) - cn.muzzleDistance;
            t = std::max(dist, 0.f) / Sphere::FLYING_SPEED + FRAME;
        }
        glm::vec3 d = p - cn.pivot;
        d.z = 0;
        if (glm::length(d) < 1.f) return false;
        out.dir = glm::normalize(d);
        out.origin = cn.pivot + out.dir * cn.muzzleDistance;
        out.aim = p;
    } else {
        const float muzzleY = cn.pivot.y + cn.muzzleDistance;
        glm::vec3 p = ball.position + beside;
        float t = FRAME;
        for (int k = 0; k < 3; ++k) {
            if (p.y <= muzzleY) return false;
            t = (p.y - muzzleY) / Sphere::FLYING_SPEED + FRAME;
            p = ball.At(t) + beside;
        }
        const float x = std::clamp(p.x, cn.barLow, cn.barHigh);
        out.dir = glm::vec3(0, 1, 0);
        out.origin = glm::vec3(x, muzzleY, cn.pivot.z);
        out.aim = glm::vec3(x, p.y, 0.f);
    }
    return true;
}

void ShotPlanner::Consider(Type shot, const Ball& ball, float offset, Plan& best, Aim* memo) {
    Aim once;
    Aim& a = memo ? *memo : once;
    if (!a.known) {
        a.known = true;
        a.possible = AimBeside(ball, offset, a);
    }
    if (!a.possible || !Try(shot, a.origin, a.dir, a.aim, best, a.flights)) return;
    best.aimedAt = ball.id;
    best.offset = offset;
}

bool ShotPlanner::AimAtItem(int item, Aim& out) const {
    const Cannon& cn = view_->cannon;
    const glm::vec3 p = view_->items[size_t(item)].position;
    out.aim = p;
    if (!cn.bar) {
        glm::vec3 d = p - cn.pivot;
        d.z = 0;
        if (glm::length(d) < 1.f) return false;
        out.dir = glm::normalize(d);
        out.origin = cn.pivot + out.dir * cn.muzzleDistance;
    } else {
        const float muzzleY = cn.pivot.y + cn.muzzleDistance;
        if (p.y <= muzzleY || p.x < cn.barLow || p.x > cn.barHigh) return false;
        out.dir = glm::vec3(0, 1, 0);
        out.origin = glm::vec3(p.x, muzzleY, cn.pivot.z);
    }
    return true;
}

void ShotPlanner::ConsiderItem(Type shot, int item, Plan& best, Aim* memo) {
    Aim once;
    Aim& a = memo ? *memo : once;
    if (!a.known) {
        a.known = true;
        a.possible = AimAtItem(item, a);
    }
    if (!a.possible || !Try(shot, a.origin, a.dir, a.aim, best, a.flights)) return;
    best.aimedAt = 0;
    best.offset = 0;
}

bool ShotPlanner::Try(Type shot, glm::vec3 origin, glm::vec3 dir, glm::vec3 aim, Plan& best,
                      Flight* flights) {
    const Cannon& cn = view_->cannon;
    float v = 0;
    Plan plan;
    if (!Evaluate(shot, origin, dir, v, plan, flights[0])) return false;
    // Its neighbours can only make it worth less: one no better than the best so far is done.
    if (best.valid && v <= best.value) return false;
    // Small aiming errors (a ball's motion read over one frame, the contact frame) must not turn a
    // good shot into a bad one: the shot is worth what its worst neighbour is worth.
    int neighbour = 1;
    for (float turn : {-kWobble, kWobble}) {
        const float c = std::cos(turn), sn = std::sin(turn);
        glm::vec3 d2(dir.x * c - dir.y * sn, dir.x * sn + dir.y * c, 0.f);
        glm::vec3 o2 = cn.bar ? origin + glm::vec3(turn * 4.f, 0.f, 0.f) : cn.pivot + d2 * cn.muzzleDistance;
        if (cn.bar) d2 = dir;
        float w = 0;
        Plan other;
        if (!Evaluate(shot, o2, d2, w, other, flights[neighbour++])) w = -50.f;
        v = std::min(v, w);
    }
    if (best.valid && v <= best.value) return false;
    best = plan;
    best.valid = true;
    best.value = v;
    best.aim = aim;
    return true;
}

float ShotPlanner::FrontToHole() const {
    float nearest = 1e9f;
    if (view_)
        for (const Chain& chain : view_->chains)
            if (!chain.balls.empty()) nearest = std::min(nearest, chain.balls.front().toHole);
    return nearest;
}

float ShotPlanner::ItemWorth(int kind) const {
    const float u = Urgency(FrontToHole());
    switch (kind) {
        case 0:  // the chains roll back
            return 20 + 1000 * u;
        case 1:  // the chains stop for a while
            return 15 + 700 * u;
        case 2:  // the loaded ball becomes a bomb
            return 220 + 200 * u;
        case 3:  // a colour-changer
            return 120 + 150 * u;
        case 4:  // both balls become wild
            return 260 + 200 * u;
        case 5:  // bombs rain on the chains
            return 150 + 600 * u;
        default:  // coins: better than a ball that does nothing
            return 30;
    }
}

ShotPlanner::Outcome ShotPlanner::Paint(const Bead* beads, int n, int at, Type colour) {
    Outcome out;
    if (at < 0 || at >= n) return out;
    int lo = at, hi = at;
    for (int k = 0; k < 2 && lo > 0 && beads[lo].linked; ++k) --lo;
    for (int k = 0; k < 2 && hi + 1 < n && beads[hi + 1].linked && beads[hi + 1].type != Type::Pusher; ++k)
        ++hi;
    // Balls of that colour already linked on either side join the run.
    while (lo > 0 && beads[lo].linked && beads[lo - 1].type == colour) --lo;
    while (hi + 1 < n && beads[hi + 1].linked && beads[hi + 1].type == colour) ++hi;
    out.run = hi - lo + 1;
    return out;
}

ShotPlanner::Outcome ShotPlanner::Blast(const Bead* beads, int n, int at, int radius, bool reacts) {
    Outcome out;
    if (at < 0 || at >= n) return out;
    // Its linked neighbours: towards the front as far as the links go, towards the back up to a pusher.
    int lo = at, hi = at;
    for (int k = 0; k < radius && lo > 0 && beads[lo].linked; ++k) --lo;
    for (int k = 0; k < radius && hi + 1 < n && beads[hi + 1].linked && beads[hi + 1].type != Type::Pusher;
         ++k)
        ++hi;
    for (int k = lo; k <= hi; ++k) out.exploded += !beads[k].covered;
    out.run = hi - lo + 1;
    if (!reacts) return out;
    // The ends across the gap meet.
    const int i = lo - 1, j = hi + 1;
    if (i < 0 || j >= n) return out;
    const Type c = beads[i].type;
    if (!Matches(c) || beads[j].type != c) return out;
    int a = i, b = j;
    while (a > 0 && beads[a].linked && beads[a - 1].type == c) --a;
    while (b + 1 < n && beads[b + 1].linked && beads[b + 1].type == c) ++b;
    const int run = (i - a + 1) + (b - j + 1);
    if (run < 3) return out;
    out.exploded += run;
    ++out.reactions;
    return out;
}

bool ShotPlanner::Evaluate(Type shot, glm::vec3 origin, glm::vec3 dir, float& value, Plan& plan,
                           Flight& flight) {
    if (!flight.known) {
        flight.known = true;
        flight.hit = Trace(origin, dir);
        const Hit& h = flight.hit;
        if (h.item < 0 && h.ball >= 0) {
            const Ball& o = view_->chains[size_t(h.chain)].balls[size_t(h.ball)];
            InsertionSide::Places places = o.places;
            const glm::vec3 moved = o.At(h.time) - o.position;
            places.front += moved;
            places.back += moved;
            flight.side = InsertionSide::For(places, h.shot, dir);
        }
    }
    const Hit& hit = flight.hit;
    if (hit.item >= 0) {
        const FieldItem& item = view_->items[size_t(hit.item)];
        value = ItemWorth(item.kind);
        plan.direction = dir;
        plan.chain = plan.ball = -1;
        plan.item = hit.item;
        plan.target = item.id;
        plan.exploded = plan.reactions = plan.run = 0;
        return true;
    }
    if (hit.ball < 0) return false;
    const Chain& chain = view_->chains[size_t(hit.chain)];
    const Ball& o = chain.balls[size_t(hit.ball)];
    const InsertionSide::Side side = flight.side;
    Outcome out;
    const int n = int(chain.balls.size());
    const Bead* beads = beads_.data() + chainStart_[size_t(hit.chain)];
    if (shot == Type::Bomb) out = Blast(beads, n, hit.ball, 2, true);
    if (shot == Type::BanhSet) out = Blast(beads, n, hit.ball, 4, false);
    if (shot == Type::Color && paint_ >= 0) out = Paint(beads, n, hit.ball, Type(paint_));
    if (IsColour(shot) || shot == Type::MultiColor) {
        if (side == InsertionSide::Side::Front)
            out = Insert(beads, n, hit.ball, o.linkedFront, true, shot);
        else
            out = Insert(beads, n, hit.ball + 1, true,
                         hit.ball + 1 < n && chain.balls[size_t(hit.ball + 1)].linkedFront, shot);
    }
    value = Value(hit, out, shot);
    plan.direction = dir;
    plan.chain = hit.chain;
    plan.ball = hit.ball;
    plan.target = o.id;
    plan.side = side;
    plan.exploded = out.exploded;
    plan.reactions = out.reactions;
    plan.run = out.run;
    return true;
}

const ShotPlanner::Ball* ShotPlanner::Find(uint64_t id, int& chain, int& ball) const {
    if (id == 0) return nullptr;
    for (chain = 0; chain < int(view_->chains.size()); ++chain) {
        const auto& balls = view_->chains[size_t(chain)].balls;
        for (ball = 0; ball < int(balls.size()); ++ball)
            if (balls[size_t(ball)].id == id) return &balls[size_t(ball)];
    }
    return nullptr;
}

bool ShotPlanner::Recheck(Plan& plan, Type shot, int colour) {
    paint_ = colour;
    if (!view_ || !plan.valid || plan.item >= 0) return false;
    int c = 0, i = 0, tc = 0, ti = 0;
    const Ball* aimed = Find(plan.aimedAt, c, i);
    if (!aimed || !Find(plan.target, tc, ti)) return false;
    Plan fresh;
    Consider(shot, *aimed, plan.offset, fresh);
    // The same place in the chain: beside the same ball, or on the far side of its neighbour there.
    auto landing = [](int ball, InsertionSide::Side side) {
        return ball + (side == InsertionSide::Side::Back ? 1 : 0);
    };
    if (!fresh.valid || fresh.chain != tc || landing(fresh.ball, fresh.side) != landing(ti, plan.side) ||
        fresh.exploded < plan.exploded)
        return false;
    plan = fresh;
    return true;
}

ShotPlanner::Aim* ShotPlanner::NextAim(size_t& at) {
    if (at == aims_.size()) aims_.emplace_back();
    return &aims_[at++];
}

ShotPlanner::Plan ShotPlanner::Best(Type shot, int colour) {
    paint_ = colour;
    Plan best;
    if (!view_) return best;
    const View& view = *view_;
    size_t aim = 0;
    const glm::vec2 half = view.fieldHalf;
    for (const Chain& chain : view.chains)
        for (const Ball& b : chain.balls) {
            if (b.type == Type::Pusher) continue;
            if (std::abs(b.position.x) > half.x - Sphere::RADIUS ||
                std::abs(b.position.y) > half.y - Sphere::RADIUS)
                continue;
            for (float off : kOffsets) Consider(shot, b, off, best, NextAim(aim));
        }
    for (int k = 0; k < int(view.items.size()); ++k) ConsiderItem(shot, k, best, NextAim(aim));
    // A chain standing still is only moved on by shots: then even a poor shot helps.
    bool moving = false;
    for (const Chain& chain : view.chains)
        for (const Ball& b : chain.balls)
            moving = moving || b.reach > 0.01f || glm::length(b.velocity) > 0.05f;
    if (moving && best.valid && best.value < DISCARD_BELOW) {
        // Every place would do harm: send the ball off the field by the shortest way that touches
        // nothing, if there is one.
        const Cannon& cn = view.cannon;
        float quickest = std::numeric_limits<float>::infinity();
        Plan discard;
        const int ways = cn.bar ? 37 : 36;
        for (int k = 0; k < ways; ++k) {
            glm::vec3 dir, origin;
            if (cn.bar) {
                // A free column anywhere on the bar, the nearest to where the cannon is.
                const float x = cn.barLow + (cn.barHigh - cn.barLow) * float(k) / float(ways - 1);
                dir = glm::vec3(0, 1, 0);
                origin = glm::vec3(x, cn.pivot.y + cn.muzzleDistance, 0.f);
            } else {
                const float a = 6.2831853f * float(k) / float(ways);
                dir = glm::vec3(-std::sin(a), std::cos(a), 0.f);
                origin = cn.pivot + dir * cn.muzzleDistance;
            }
            float cost =
                ExitTime(origin, dir * Sphere::FLYING_SPEED, view.fieldHalf + glm::vec2(kBoundMargin));
            if (cn.bar) cost = std::abs(origin.x - cn.pivot.x);
            const Hit way = Trace(origin, dir);
            if (cost >= quickest || way.ball >= 0 || way.item >= 0) continue;
            quickest = cost;
            discard.valid = true;
            discard.direction = dir;
            discard.aim = origin + dir * 3.f;
            discard.value = DISCARD_BELOW;
        }
        if (discard.valid) return discard;
    }
    return best;
}

}  // namespace lumo

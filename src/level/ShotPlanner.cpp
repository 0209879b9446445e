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

struct Line {
    std::vector<Type> type;
    std::vector<char> linked;
    std::vector<char> covered;  // ice or a protective layer: it loses a layer instead of going  // linked[i]:
                                // ball i is linked to ball i - 1
    int size() const { return int(type.size()); }
    // The run of colour c through [a, b], grown over links.
    void Grow(int& a, int& b, Type c) const {
        while (a > 0 && linked[a] && type[a - 1] == c) --a;
        while (b + 1 < size() && linked[b + 1] && type[b + 1] == c) ++b;
    }
    // Balls of one colour linked in a row from `i` towards the front (dir -1) or the back (+1).
    int SameFrom(int i, int dir) const {
        if (i < 0 || i >= size() || !ShotPlanner::IsColour(type[i])) return 0;
        int n = 1;
        for (int j = i;; j += dir) {
            const int k = j + dir;
            if (k < 0 || k >= size()) break;
            const bool link = dir < 0 ? linked[j] : linked[k];
            if (!link || type[k] != type[i]) break;
            ++n;
        }
        return n;
    }
};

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

ShotPlanner::Outcome ShotPlanner::Insert(const Chain& chain, int at, bool linkFront, bool linkBack,
                                         Type shot) {
    Outcome out;
    Line line;
    const int n = int(chain.balls.size());
    at = std::clamp(at, 0, n);
    line.type.reserve(size_t(n) + 1);
    line.linked.reserve(size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        line.type.push_back(chain.balls[size_t(i)].type);
        line.linked.push_back(i > 0 && chain.balls[size_t(i)].linkedFront);
        line.covered.push_back(chain.balls[size_t(i)].ice > 0);
    }
    if (at > 0 && at < n && line.linked[size_t(at)] && line.type[size_t(at - 1)] == line.type[size_t(at)] &&
        line.type[size_t(at)] != shot && IsColour(line.type[size_t(at)]))
        out.splitsPair = true;
    line.type.insert(line.type.begin() + at, shot);
    line.linked.insert(line.linked.begin() + at, char(linkFront && at > 0));
    line.covered.insert(line.covered.begin() + at, 0);
    if (at + 1 < line.size()) line.linked[size_t(at + 1)] = char(linkBack);

    int a = at, b = at;
    if (shot == Type::MultiColor) {
        // A wild ball takes the runs on both sides when it has neighbours on both; with one side only,
        // that side's run, or the next two balls whatever their colours.
        const bool front = at > 0 && line.linked[size_t(at)];
        const bool back = at + 1 < line.size() && line.linked[size_t(at + 1)];
        const int f = front ? line.SameFrom(at - 1, -1) : 0;
        const int r = back ? line.SameFrom(at + 1, +1) : 0;
        if (front && back) {
            a = at - f;
            b = at + r;
        } else if (back) {
            const int two = at + 2 < line.size() && line.linked[size_t(at + 2)] ? 2 : 0;
            b = at + std::max(r, two);
        } else if (front) {
            const int two = at - 1 > 0 && line.linked[size_t(at - 1)] ? 2 : 0;
            a = at - std::max(f, two);
        }
    } else if (IsColour(shot)) {
        line.Grow(a, b, shot);
    }
    out.run = b - a + 1;
    if (out.run < 3 || !(IsColour(shot) || shot == Type::MultiColor)) return out;

    // Bursts, then the two ends across the gap: matching ends meet and are tested again.
    for (int burst = 0;; ++burst) {
        int covered = 0;
        for (int i = a; i <= b; ++i) covered += line.covered[size_t(i)];
        out.exploded += b - a + 1 - covered;
        if (burst > 0) ++out.reactions;
        if (covered > 0) break;  // the covered balls stay where they are: no clean gap
        line.covered.erase(line.covered.begin() + a, line.covered.begin() + b + 1);
        line.type.erase(line.type.begin() + a, line.type.begin() + b + 1);
        line.linked.erase(line.linked.begin() + a, line.linked.begin() + b + 1);
        if (a < line.size()) line.linked[size_t(a)] = 0;
        const int i = a - 1, j = a;
        if (i < 0 || j >= line.size()) break;
        const Type c = line.type[size_t(i)];
        if (!Matches(c) || line.type[size_t(j)] != c) break;
        line.linked[size_t(j)] = 1;
        a = i;
        b = j;
        line.Grow(a, b, c);
        if (b - a + 1 < 3) break;
    }
    return out;
}

ShotPlanner::Hit ShotPlanner::Trace(const View& view, glm::vec3 origin, glm::vec3 direction) {
    Hit best;
    const glm::vec3 s = direction * Sphere::FLYING_SPEED;
    const float exit = ExitTime(origin, s, view.fieldHalf + glm::vec2(kBoundMargin));
    float bestTime = exit, bestDepth = 0;
    for (int c = 0; c < int(view.chains.size()); ++c) {
        const auto& balls = view.chains[size_t(c)].balls;
        for (int i = 0; i < int(balls.size()); ++i) {
            const Ball& ball = balls[size_t(i)];
            if (ball.type == Type::Pusher) continue;  // a shot flies on past a pusher
            {
                // Far off the line wherever it goes: no contact.
                const glm::vec3 rel = ball.position - origin;
                const float along = glm::dot(rel, direction);
                const float moves =
                    ball.future.empty()
                        ? glm::length(ball.velocity) * (std::max(along, 0.f) / Sphere::FLYING_SPEED + 0.2f)
                        : ball.reach;
                const float reach = TOUCH + moves + 0.05f;
                if (along < -reach) continue;
                const glm::vec3 across = rel - direction * along;
                if (glm::dot(across, across) > reach * reach) continue;
            }
            // The ball's motion taken as straight around the time the shot comes by it.
            float near = 0;
            for (int k = 0; k < 2; ++k)
                near = std::max(glm::length(glm::vec2(ball.At(near) - origin)) - TOUCH, 0.f) /
                       Sphere::FLYING_SPEED;
            const glm::vec3 bv = ball.VelocityAt(near);
            const glm::vec3 b0 = ball.At(near) - bv * near;
            const glm::vec3 p0 = origin - b0;
            const glm::vec3 w = s - bv;
            const float qa = glm::dot(w, w);
            const float qb = 2 * glm::dot(p0, w);
            const float qc = glm::dot(p0, p0) - TOUCH * TOUCH;
            const float disc = qb * qb - 4 * qa * qc;
            if (qa < 1e-9f || disc < 0) continue;
            const float root = std::sqrt(disc);
            const float tIn = (-qb - root) / (2 * qa), tOut = (-qb + root) / (2 * qa);
            if (tOut < 0) continue;
            // Contacts are found once a frame: the first frame at which the two overlap.
            float t = std::ceil(std::max(tIn, 0.f) / FRAME) * FRAME;
            if (t > tOut) t = std::max(tIn, 0.f);
            const float depth = tOut - tIn;
            if (t < bestTime - 1e-6f || (t < bestTime + 1e-6f && depth > bestDepth && best.ball >= 0)) {
                bestTime = t;
                bestDepth = depth;
                best.chain = c;
                best.ball = i;
            }
        }
    }
    if (best.ball < 0) return best;
    best.time = bestTime;
    best.shot = origin + s * bestTime;
    return best;
}

float ShotPlanner::Value(const View& view, const Hit& hit, const Outcome& o, Type shot) {
    const Ball& touched = view.chains[size_t(hit.chain)].balls[size_t(hit.ball)];
    const float urgent = Urgency(touched.toHole);
    if (touched.type == Type::Convat && shot != Type::Bomb && shot != Type::Color && shot != Type::BanhSet)
        return 60 + 120 * urgent;  // the shot takes the target ball with it
    switch (shot) {
        case Type::Bomb:
            return 300 + 300 * urgent;
        case Type::BanhSet:
            return 450 + 300 * urgent;
        case Type::Color:
            return 40 + 200 * urgent;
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

void ShotPlanner::Consider(const View& view, Type shot, const Ball& ball, glm::vec3 offset, Plan& best) {
    const Cannon& cn = view.cannon;
    glm::vec3 origin, dir, aim;
    if (!cn.bar) {
        glm::vec3 p = ball.position + offset;
        float t = FRAME;
        for (int k = 0; k < 3; ++k) {
            p = ball.At(t) + offset;
            const float dist = glm::length(glm::vec2(p - cn.pivot)) - cn.muzzleDistance;
            t = std::max(dist, 0.f) / Sphere::FLYING_SPEED + FRAME;
        }
        glm::vec3 d = p - cn.pivot;
        d.z = 0;
        if (glm::length(d) < 1.f) return;
        dir = glm::normalize(d);
        origin = cn.pivot + dir * cn.muzzleDistance;
        aim = p;
    } else {
        const float muzzleY = cn.pivot.y + cn.muzzleDistance;
        glm::vec3 p = ball.position + offset;
        float t = FRAME;
        for (int k = 0; k < 3; ++k) {
            if (p.y <= muzzleY) return;
            t = (p.y - muzzleY) / Sphere::FLYING_SPEED + FRAME;
            p = ball.At(t) + offset;
        }
        const float x = std::clamp(p.x, cn.barLow, cn.barHigh);
        dir = glm::vec3(0, 1, 0);
        origin = glm::vec3(x, muzzleY, cn.pivot.z);
        aim = glm::vec3(x, p.y, 0.f);
    }
    float v = 0;
    Plan plan;
    if (!Evaluate(view, shot, origin, dir, v, plan)) return;
    // Small aiming errors (a ball's motion read over one frame, the contact frame) must not turn a
    // good shot into a bad one: the shot is worth what its worst neighbour is worth.
    for (float turn : {-kWobble, kWobble}) {
        const float c = std::cos(turn), sn = std::sin(turn);
        glm::vec3 d2(dir.x * c - dir.y * sn, dir.x * sn + dir.y * c, 0.f);
        glm::vec3 o2 = cn.bar ? origin + glm::vec3(turn * 4.f, 0.f, 0.f) : cn.pivot + d2 * cn.muzzleDistance;
        if (cn.bar) d2 = dir;
        float w = 0;
        Plan other;
        if (!Evaluate(view, shot, o2, d2, w, other)) w = -50.f;
        v = std::min(v, w);
    }
    if (best.valid && v <= best.value) return;
    best = plan;
    best.valid = true;
    best.value = v;
    best.aim = aim;
}

bool ShotPlanner::Evaluate(const View& view, Type shot, glm::vec3 origin, glm::vec3 dir, float& value,
                           Plan& plan) {
    const Hit hit = Trace(view, origin, dir);
    if (hit.ball < 0) return false;
    const Chain& chain = view.chains[size_t(hit.chain)];
    const Ball& o = chain.balls[size_t(hit.ball)];
    InsertionSide::Places places = o.places;
    const glm::vec3 moved = o.At(hit.time) - o.position;
    places.front += moved;
    places.back += moved;
    const InsertionSide::Side side = InsertionSide::For(places, hit.shot, dir);
    Outcome out;
    if (IsColour(shot) || shot == Type::MultiColor) {
        const int n = int(chain.balls.size());
        if (side == InsertionSide::Side::Front)
            out = Insert(chain, hit.ball, o.linkedFront, true, shot);
        else
            out = Insert(chain, hit.ball + 1, true,
                         hit.ball + 1 < n && chain.balls[size_t(hit.ball + 1)].linkedFront, shot);
    }
    value = Value(view, hit, out, shot);
    plan.direction = dir;
    plan.chain = hit.chain;
    plan.ball = hit.ball;
    plan.side = side;
    plan.exploded = out.exploded;
    plan.reactions = out.reactions;
    return true;
}

ShotPlanner::Plan ShotPlanner::Best(const View& view, Type shot) {
    Plan best;
    const glm::vec2 half = view.fieldHalf;
    for (const Chain& chain : view.chains)
        for (const Ball& b : chain.balls) {
            if (b.type == Type::Pusher) continue;
            if (std::abs(b.position.x) > half.x - Sphere::RADIUS ||
                std::abs(b.position.y) > half.y - Sphere::RADIUS)
                continue;
            glm::vec3 along = b.places.front - b.places.back;
            along.z = 0;
            const float len = glm::length(along);
            along = len > 1e-5f ? along / len : glm::vec3(0.f);
            for (float off : kOffsets) Consider(view, shot, b, along * off, best);
        }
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
            if (cost >= quickest || Trace(view, origin, dir).ball >= 0) continue;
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

// Runs of one colour through a ball, the neighbourhood effects reach, colour-changing balls and the
// booster a ball carries.
#include <algorithm>

#include "chain/ChainContext.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "util/Random.h"

namespace lumo {

namespace {

using Type = Sphere::Type;

// Whether `next` continues the run of `b` from its neighbour `previous` in the run. Balls marked by
// an effect count as one colour with each other; in a marked ball's own run (a bomb's), a ball of its
// colour next to the marked block also leads into the block, so the block goes with the balls of
// that colour around it whichever side they are on.
bool Joins(const Sphere* next, const Sphere* previous, const Sphere* b) {
    if (next->type == b->type) return true;
    if (!next->willExplode) return false;
    return previous->willExplode || (b->willExplode && previous->type == b->type);
}

// The part of `run` from `from` on (from included) or up to `to` (to included). A run through a
// marked wild ball may reach past it; a wild ball's run takes each side only once.
std::vector<Sphere*> From(std::vector<Sphere*> run, const Sphere* from) {
    auto it = std::find(run.begin(), run.end(), from);
    run.erase(run.begin(), it);
    return run;
}

std::vector<Sphere*> UpTo(std::vector<Sphere*> run, const Sphere* to) {
    auto it = std::find(run.begin(), run.end(), to);
    if (it != run.end()) run.erase(it + 1, run.end());
    return run;
}

}  // namespace

std::vector<Sphere*> Sphere::GetTheSames() {
    std::vector<Sphere*> run;
    if (type == Type::Convat) return run;
    Sphere* c = this;
    for (Sphere* l = c->leader(); l && Joins(l, c, this); l = c->leader()) c = l;
    run.push_back(c);
    for (Sphere* f = c->follower(); f && Joins(f, c, this); f = f->follower()) {
        run.push_back(f);
        c = f;
    }
    return run;
}

std::vector<Sphere*> Sphere::GetTheSamesOfMultiColor() {
    Sphere* l = newLeader();
    Sphere* f = newFollower();
    std::vector<Sphere*> best;
    auto offer = [&best](std::vector<Sphere*> candidate) {
        if (candidate.size() > best.size()) best = std::move(candidate);
    };
    if (l && f) {
        std::vector<Sphere*> run = UpTo(l->GetTheSames(), l);
        run.push_back(this);
        for (Sphere* s : From(f->GetTheSames(), f)) run.push_back(s);
        return run;
    }
    if (f) {
        std::vector<Sphere*> run{this};
        for (Sphere* s : From(f->GetTheSames(), f)) run.push_back(s);
        offer(std::move(run));
        if (Sphere* g = f->newFollower()) offer({this, f, g});
    } else if (l) {
        std::vector<Sphere*> run = UpTo(l->GetTheSames(), l);
        run.push_back(this);
        offer(std::move(run));
        if (Sphere* k = l->newLeader()) offer({k, l, this});
    }
    return best;
}

std::vector<Sphere*> Sphere::GetAroundSpheres(int radius) {
    std::vector<Sphere*> around;
    Sphere* s = this;
    for (int i = 0; i < radius && (s = s->leader()); ++i) around.push_back(s);
    around.push_back(this);
    s = this;
    for (int i = 0; i < radius; ++i) {
        s = s->follower();
        if (!s || s->type == Type::Pusher) break;
        around.push_back(s);
    }
    return around;
}

void Sphere::AutoChangeColor(float rate) {
    InvokeRepeating("RandomColor", rate, rate, [this] { RandomColor(); });
}

void Sphere::RandomColor() {
    // A ball on its way out keeps its colour: it is no longer counted in play.
    if (status == Status::Exploding || status == Status::Destroyed) {
        CancelInvoke("RandomColor");
        return;
    }
    const ChainTemplates* mu = ChainContext::Templates();
    if (!mu || mu->spheres.empty()) return;
    const int c = Random::Range(0, int(mu->spheres.size()));
    if (c < int(mu->sphereMaterials.size()))
        if (auto* r = gameObject()->GetComponentInChildren<SpriteRenderer>())
            r->sprite = mu->sphereMaterials[size_t(c)];
    SphereController::ChangeSphereType(this, Type(c));
}

void Sphere::CheckBooster() {
    if (!isBallHasBooster) return;
    isBallHasBooster = false;
    // The rain, the shooter's special balls and the backward roll are the level's to make.
    if (ChainEvents* events = ChainContext::Events()) events->boosterBurst.Raise({ballBoosterType, this});
}

}  // namespace lumo

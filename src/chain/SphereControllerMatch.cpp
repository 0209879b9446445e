// The chain's match test: a run of one colour around a ball explodes when it is long enough, with its
// effects on the neighbours, the covers, the score, the level controller and the shooter; then the
// gaps are handled, which is where chain reactions come from.
#include <memory>
#include <utility>

#include "chain/ChainContext.h"
#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "platform/Transform.h"
#include "services/Sound.h"
#include "util/Timer.h"

namespace lumo {

namespace {

using Type = Sphere::Type;
using Status = Sphere::Status;

constexpr int kPusherBonus = 10000;
constexpr int kMinRun = 3;

bool Covered(const Sphere* s) {
    return s->iceLayer > 0 || s->protectLayer > 0;
}

bool Alive(const Sphere* s) {
    return s && s->status != Status::Exploding && s->status != Status::Destroyed;
}

void AddScore(ChainEvents* events, int points, glm::vec3 place) {
    if (events) events->pointsScored.Raise({points, place});
}

}  // namespace

int SphereController::RunScore(int balls) {
    return balls * (balls + 1) * 13;
}

glm::vec3 SphereController::RunMiddle(const std::vector<Sphere*>& balls) {
    const size_t n = balls.size();
    if (n == 0) return glm::vec3(0.f);
    const glm::vec3 mid = balls[n / 2]->transform().position();
    if (n % 2 == 1) return mid;
    return 0.5f * (balls[n / 2 - 1]->transform().position() + mid);
}

void SphereController::OnListSpheresChanged(Sphere* ball, int minForExploding) {
    matchRequests.push_back({ball, minForExploding});
    // A wild ball heading a segment waits until its segment has joined the one in front.
    if (ball && ball->type == Type::MultiColor && ball->isHeader()) {
        Sphere* next = ball->GetNext();
        if (next && next->type != Type::Pusher) {
            ArrangeSpheres(false);
            return;
        }
    }
    // A ball that went in the meantime has no run.
    std::vector<Sphere*> run;
    if (Alive(ball))
        run = ball->type == Type::MultiColor ? ball->GetTheSamesOfMultiColor() : ball->GetTheSames();

    bool exploded = false;
    if (!run.empty() && int(run.size()) >= minForExploding && run.front()->type != Type::Hidden) {
        ExplodeRun(run);
        exploded = true;
    } else if (!retestingWild_ && (!ball || ball->type != Type::MultiColor)) {
        // Wild balls are tested again after every change that exploded nothing. A test may destroy
        // other wild balls, so the list is read from a copy and each ball is checked before its turn.
        // A wild ball that a colour shot recoloured stays on the list as an ordinary ball; its own
        // test finds nothing new and must not start the round again.
        retestingWild_ = true;
        const std::vector<Ref<Sphere>> wild = listMultiColors;
        for (size_t i = wild.size(); i-- > 0;) {
            Sphere* w = wild[i].get();
            if (!Alive(w)) continue;
            OnListSpheresChanged(w, kMinRun);
        }
        retestingWild_ = false;
    }

    // A closing pusher with no ball of its own wave left in front of it goes, for a bonus.
    for (size_t i = listPushers.size(); i-- > 0;) {
        if (i >= listPushers.size()) continue;
        Sphere* p = listPushers[i].get();
        if (!Alive(p) || !p->isHeader()) continue;
        const int at = p->IndexInList();
        if (at < 0) continue;
        Sphere* before = at > 0 ? spheres[size_t(at - 1)].get() : nullptr;
        if (at == 0 || (before && before->type == Type::Pusher)) {
            const glm::vec3 place = p->transform().position();
            p->Explode2();
            AddScore(ChainContext::Events(), kPusherBonus, place);
        }
    }

    ArrangeSpheres(exploded);
}

void SphereController::ExplodeRun(const std::vector<Sphere*>& run) {
    Sphere* first = run.front();
    Sphere* last = run.back();
    if (!Covered(first)) {
        RevealHiddenSphere(first->leader());
        BreakIceSphere(first->leader());
    }
    if (!Covered(last)) {
        RevealHiddenSphere(last->follower());
        BreakIceSphere(last->follower());
    }
    // Balls going out carry the replacing state of their segment, so the rear segment is handed the
    // right speed when they are removed.
    Sphere* head = first->GetHead();
    for (Sphere* s : run)
        if (!Covered(s)) {
            s->status = Status::Exploding;
            s->replacingPusher = head->replacingPusher;
            s->pendingReplacingPusher = head->pendingReplacingPusher;
        }
    std::vector<Sphere*> boosters;
    for (Sphere* s : run) {
        if (s->iceLayer > 0) {
            s->BreakIce();
            s->willExplode = false;
        } else if (s->protectLayer > 0) {
            s->BreakProtect();
            s->willExplode = false;
        } else {
            if (s->isBallHasBooster) boosters.push_back(s);
            s->Explode(s);
        }
    }
    // The listeners, in the order the level has always seen them: the shooter's colours, the boosters,
    // the score, then the run itself (large-run effect, boss, compliments, items).
    ChainEvents* events = ChainContext::Events();
    if (events) events->runBurst.Raise({run});
    // The marker on a booster ball promises its booster when the ball bursts.
    for (Sphere* s : boosters) s->CheckBooster();
    const int score = RunScore(int(run.size()));
    const glm::vec3 middle = RunMiddle(run);
    AddScore(events, score, middle);
    if (events) events->runExploded.Raise({run, score, middle});
    Sound::Play(Sound::Others::Match, 0.5f);
}

void SphereController::OnBombTouchSphere(Sphere* ball, PlayToken flight) {
    if (!ball) return;
    for (Sphere* s : ball->GetAroundSpheres(2)) s->willExplode = true;
    Ref<Sphere> touched(ball);
    // The flight ends with the blast on the next step; the wait is this chain's, so a chain that goes
    // first gives the token back with it.
    auto token = std::make_shared<PlayToken>(std::move(flight));
    Timer::Schedule(this, 0.f, [touched, token, this] {
        token->Release();
        OnListSpheresChanged(touched.Raw(), 1);
    });
}

}  // namespace lumo

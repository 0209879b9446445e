// The ball's contact rules: what a shot does to the chain ball, shield, item or seed it touches, how a
// rear segment merges with the one in front, how a joining ball finds its partners, and what boss and
// tower shots do to chain balls.
#include <string>

#include "chain/ChainContext.h"
#include "chain/FollowTarget.h"
#include "chain/GameState.h"
#include "chain/InsertionSide.h"
#include "chain/KhienBall.h"
#include "chain/Projectile.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "progress/Utils.h"
#include "services/Sound.h"
#include "util/Timer.h"

namespace lumo {

int& Sphere::a() {
    return ChainContext::Get().targetBalls;
}
std::function<bool(const GameObject&)>& Sphere::isFlowerSeedReady() {
    return ChainContext::Get().isFlowerSeedReady;
}

namespace {

using Type = Sphere::Type;
using Status = Sphere::Status;

constexpr glm::vec3 kForward{0.f, 0.f, 1.f};  // away from the viewer
constexpr float kEffectLife = 3.f;
constexpr float kFreezeEffectLife = 1.f;
constexpr float kProjectileLife = 0.05f;
constexpr int kBreakerRadius = 4;
constexpr int kColorRadius = 2;
constexpr float kVolume = 0.5f;

void Play(Sound::Others sound) {
    Sound::Play(sound, kVolume);
}

bool IsNormal(Type t) {
    return Korvane::Utils::IsNormalBall(int(t));
}

const ChainTemplates* Registry() {
    return ChainContext::Templates();
}

// An effect one unit in front of the ball (towards the viewer), gone after `life`; riding along with
// the ball when `follow`.
void Effect(const PrefabPtr& prefab, const Sphere* at, bool follow, float life = kEffectLife) {
    if (!at) return;
    GameObject* fx = Instantiate(prefab, at->transform().position() - kForward);
    if (!fx) return;
    if (follow) fx->AddComponent<FollowTarget>(at->gameObject(), -kForward);
    fx->scene()->Destroy(fx, life);
}

void SetPicture(GameObject* o, const std::vector<SpritePtr>& pictures, int index) {
    if (!o || index < 0 || index >= int(pictures.size())) return;
    if (auto* r = o->GetComponentInChildren<SpriteRenderer>()) r->sprite = pictures[size_t(index)];
}

void RemoveShadow(Sphere* s) {
    if (GameObject* shadow = s->shadow.get()) shadow->scene()->Destroy(shadow);
    s->shadow.Reset();
}

// One more ice or protective layer on a chain ball: the cover is made when the ball has none, shows
// the picture for its layer count and sits under the chain like the ball's other visuals.
void AddLayer(Sphere* s, bool ice) {
    const ChainTemplates* mu = Registry();
    int& layer = ice ? s->iceLayer : s->protectLayer;
    Ref<GameObject>& cover = ice ? s->iceCover : s->protectCover;
    layer += 1;
    if (!mu) return;
    GameObject* parent = nullptr;
    if (SphereController* c = s->controller.get()) parent = c->gameObject();
    if (!cover)
        cover = Instantiate(ice ? mu->iceCover : mu->protectCover, s->transform().position(),
                            glm::quat(1.f, 0.f, 0.f, 0.f), parent);
    GameObject* o = cover.get();
    if (!o) return;
    if (parent && o->transform().parent() != &parent->transform())
        o->transform().SetParent(&parent->transform(), true);
    SetPicture(o, ice ? mu->iceCoverSprites : mu->protectCoverSprites, layer - 1);
    // Covers sit just in front of the ball; the ball's own frame step keeps them there.
    o->transform().SetPosition(s->transform().position() - 0.27f * kForward);
}

}  // namespace

void Sphere::OnTriggerEnter(Collider* other) {
    if (!other || status == Status::Destroyed) return;
    GameObject* o = other->gameObject();
    const std::string& tag = o->tag;
    if (tag == "Sphere") {
        if (Sphere* ball = o->GetComponent<Sphere>()) OnSphereContact(ball);
        return;
    }
    if (tag == "Item" || tag == "Key") {
        if (status != Status::Flying) return;
        // A flower seed takes the shot only once it has settled (each seed for itself: several may
        // be on the field, settled or still on their way).
        if (tag == "Key" && !(isFlowerSeedReady() && isFlowerSeedReady()(*o))) return;
        // The item hears of the shot first, whichever of the two the contact reached first: once
        // the shot has burst, the engine tells the item nothing. An item that takes the shot ends it.
        if (tag == "Item") {
            TellOfContact(o);
            if (status != Status::Flying) return;
        }
        EndFlight();
        RemoveShadow(this);
        Explode(this);
        // Gone, the shot is no longer there for the seed to hear of: the seed is told here.
        if (tag == "Key")
            if (ChainEvents* events = ChainContext::Events()) events->seedTaken.Raise({o});
        return;
    }
    if (tag == "Shield") {
        if (status == Status::Flying)
            if (KhienBall* shield = o->GetComponent<KhienBall>()) OnShieldContact(shield);
        return;
    }
    const Projectile* shot = o->GetComponent<Projectile>();
    if (!shot) return;
    if (shot->effect == ProjectileEffect::Lightning) {
        if (status != Status::Moving || iceLayer > 0 || type == Type::Pusher || type == Type::Convat) return;
        // The strike took no token of its own, so it gives none back: a shot in the air keeps flying.
        AddLayer(this, true);
        if (const ChainTemplates* mu = Registry()) Effect(mu->colorExplosion, this, true, kFreezeEffectLife);
        Play(Sound::Others::ChangeColor);
        return;
    }
    const bool fire = shot->effect == ProjectileEffect::Protect;
    if (fire || shot->effect == ProjectileEffect::Freeze) {
        if (status != Status::Moving || !IsNormal(type)) return;
        if (fire ? (iceLayer > 0 || protectLayer > 1) : (protectLayer > 0 || iceLayer > 2)) return;
        other->enabled = false;
        o->scene()->Destroy(o, kProjectileLife);
        if (const ChainTemplates* mu = Registry()) Effect(mu->boss3FireHit, this, false);
        AddLayer(this, !fire);
    }
}

void Sphere::TellOfContact(GameObject* o) {
    Collider* own = gameObject()->GetComponent<Collider>();
    if (!own) return;
    Ref<Sphere> self(this);
    Ref<GameObject> target(o);
    const size_t n = o->components().size();
    for (size_t i = 0; i < n && self && target && i < o->components().size(); ++i) {
        Component* c = o->components()[i].get();
        if (c->started() && c->isActiveAndEnabled()) c->OnTriggerEnter(own);
    }
}

void Sphere::OnTriggerExit(Collider* other) {
    if (!other || status != Status::Flying || other->gameObject()->tag != "Sphere") return;
    if (Sphere* ball = other->gameObject()->GetComponent<Sphere>())
        if (ball->type == Type::Pusher) touchedPusher.Reset();
}

void Sphere::OnSphereContact(Sphere* o) {
    // Linked neighbours touch all the time (they sit one spacing apart); no rule concerns them.
    if (o == leader() || o == follower()) return;
    if (status == Status::Flying && o->status == Status::Moving) {
        HitChain(o);
        return;
    }
    if (status == Status::Moving && o->status == Status::Moving && isHeader() && o == GetNext()) {
        MergeWith(o);
        return;
    }
    if (status == Status::Joining && (!jointLeader || !jointFollower)) FindPartner(o);
}

void Sphere::HitChain(Sphere* o) {
    SphereController* chain = o->controller.get();
    // A ball outside its chain's list (the trace ball that shows the way) has no place to give.
    if (!chain || o->IndexInList() < 0) return;
    controller = chain;
    if (ChainEvents* events = ChainContext::Events()) events->shotLanded.Raise({this, o, chain->index});
    if (o->iceLayer > 0) o->BreakIce();
    if (o->type == Type::Pusher) {
        touchedPusher = o;
        return;
    }
    const ChainTemplates* mu = Registry();
    switch (type) {
        case Type::BanhSet: {
            MyDestroy();
            for (Sphere* s : o->GetAroundSpheres(kBreakerRadius)) {
                if (s->iceLayer > 0)
                    s->BreakIce();
                else
                    s->MyDestroy();
                if (s->type == Type::Convat) a() -= 1;
                if (mu) Effect(mu->colorExplosion, s, true);
            }
            EndFlight();
            chain->ArrangeSpheres(false);
            Play(Sound::Others::ChangeColor);
            return;
        }
        case Type::Color: {
            MyDestroy();
            for (Sphere* s : o->GetAroundSpheres(kColorRadius)) {
                if (s->type == Type::Convat) continue;
                if (mu) SetPicture(s->gameObject(), mu->sphereMaterials, colorIndex);
                SphereController::ChangeSphereType(s, Type(colorIndex));
                if (mu) Effect(mu->colorExplosion, s, true);
            }
            EndFlight();
            chain->ArrangeSpheres(false);
            Play(Sound::Others::ChangeColor);
            return;
        }
        case Type::Bomb: {
            if (mu) Effect(mu->bombExplosion, o, false);
            PlayToken flight = HandOverFlight();
            MyDestroy();
            chain->OnBombTouchSphere(o, std::move(flight));
            Play(Sound::Others::Explosion);
            return;
        }
        default:
            break;
    }
    if (o->type == Type::Convat) {
        MyDestroy();
        a() -= 1;
        if (mu) Effect(mu->colorExplosion, o, false);
        o->MyDestroy();
        Play(Sound::Others::Explosion);
        EndFlight();
        chain->ArrangeSpheres(false);
        return;
    }
    InsertNextTo(o);
}

void Sphere::InsertNextTo(Sphere* o) {
    SphereController* chain = controller.get();
    Play(Sound::Others::Hit);
    EndFlight();
    BeginJoining();
    const bool front =
        InsertionSide::For(*o, transform().position(), flyingDirection) == InsertionSide::Side::Front;
    int at = o->IndexInList();
    if (front) {
        jointLeader = o->leader();
        jointFollower = o;
    } else {
        jointLeader = o;
        jointFollower = o->follower();
        at += 1;
    }
    chain->Insert(this, at);
    PushHeadToJoin();
    beginJointTime = Time::time();
    if (!jointLeader && touchedPusher) pendingReplacingPusher = true;
}

void Sphere::MergeWith(Sphere* o) {
    // A reverse ends when its segment reaches the one behind, also when that one is rolling back in
    // a backward roll: the reversed segment is the one rolling back outside a backward roll.
    Sphere* frontHead = GetHead(o);
    const bool reversing = o->direction() != direction() || (o->direction() < 0 && !frontHead->isBackwarding);
    if (o->type == Type::Pusher) {
        BeginReplacingPusher(o);
        return;
    }
    if (replacingPusher && !pushing) {
        EndReplacingPusher();
        SetSpeed(speed - REPLACE_SPEED);
    }
    for (Sphere* x = o; x; x = x->leader()) {
        x->tweeningTo = tweeningTo;
        if (x->direction() != direction()) x->SetDirection(direction());
        if (!x->isHeader()) {
            x->SetSpeedAtOnce(speed);
            continue;
        }
        if (replacingPusher && pushing) {
            replacingPusher = false;
            x->pendingEndReplacingPusher = true;
        }
        if (pendingEndReplacingPusher) {
            x->pendingEndReplacingPusher = true;
            pendingEndReplacingPusher = false;
        }
        if (pushing) {
            x->pushing = true;
            pushing = false;
        }
        // The front head runs at this head's speed from now on, so it also takes the roll that speed
        // belongs to: the roll's end finds it and restores the speed from before the roll.
        x->isBackwarding = isBackwarding;
        x->speedBeforeBackwarding = speedBeforeBackwarding;
        x->SetSpeed(speed);
    }
    SetLeader(o);
    if (!reversing) return;
    // The reverse that brought the two together ends here; the seam is matched on the next step. The
    // wait belongs to the chain, so the token goes even if this ball is gone by then.
    Ref<Sphere> self(this);
    SphereController* chain = controller.get();
    Timer::Schedule(chain, 0.f, [self, chain = Ref<SphereController>(chain)] {
        SphereController* c = chain.get();
        if (c) c->EndReversing();
        Sphere* s = self.get();
        if (s && c) c->OnListSpheresChanged(s, 3);
    });
}

bool Sphere::MergeWhenReachedByReverse() {
    if (status != Status::Moving || !isHeader()) return false;
    Sphere* o = GetNext();
    if (!o || o->status != Status::Moving || o == follower()) return false;
    // Only a segment rolling back outside a backward roll: a roll ends by itself.
    if (o->direction() >= 0 || GetHead(o)->isBackwarding) return false;
    if (GetDistance(this, o) > SPACING) return false;
    MergeWith(o);
    return true;
}

void Sphere::FindPartner(Sphere* o) {
    const int i = IndexInList();
    if (i < 0) return;
    if (!jointLeader && o == GetNext(i)) {
        if (o->type == Type::Pusher) {
            pendingReplacingPusher = true;
        } else {
            jointLeader = o;
            PushHeadToJoin();
        }
        return;
    }
    if (!jointFollower && o == GetPrevious(i)) jointFollower = o;
}

void Sphere::OnShieldContact(KhienBall* shield) {
    const ChainTemplates* mu = Registry();
    const int k = int(shield->type);
    const bool broken = shield->type == KhienBall::Type::ShieldBroken;
    if (broken || int(type) == k) {
        EndFlight();
        Play(Sound::Others::Match);
        RemoveShadow(this);
        Explode(this);
        if (mu) Effect(mu->effectShield, this, false);
        MyDestroy();
        shield->gameObject()->scene()->Destroy(shield->gameObject());
        return;
    }
    if (k < 0 || k > int(KhienBall::Type::Shield5)) return;
    if (mu) SetPicture(shield->gameObject(), mu->BrokenShield, k);
    shield->type = KhienBall::Type::ShieldBroken;
    if (mu) Effect(mu->effectShield, this, false);
    Play(Sound::Others::ChangeColor);
    EndFlight();
    RemoveShadow(this);
    Explode(this);
}

}  // namespace lumo

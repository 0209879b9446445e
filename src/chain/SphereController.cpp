#include "chain/SphereController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "chain/BoosterFollower.h"
#include "chain/ChainContext.h"
#include "chain/GameState.h"
#include "chain/Paths.h"
#include "chain/PlayToken.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "progress/LevelController.h"
#include "progress/Utils.h"
#include "record/Attack.h"
#include "record/Attacks.h"
#include "record/Const.h"
#include "services/Sound.h"
#include "util/CUtils.h"
#include "util/Random.h"
#include "util/Timer.h"

namespace lumo {

std::shared_ptr<const Attacks>& SphereController::attacks() {
    return ChainContext::Get().attacks;
}
std::vector<SphereType>& SphereController::currentTypes() {
    return ChainContext::Get().currentTypes;
}
int& SphereController::lastSphere() {
    return ChainContext::Get().lastSphere;
}
int& SphereController::sameSpheres() {
    return ChainContext::Get().sameSpheres;
}
bool& SphereController::isPausing() {
    return ChainContext::Get().isPausing;
}
float& SphereController::endPausedTime() {
    return ChainContext::Get().endPausedTime;
}
float& SphereController::endBackwardingTime() {
    return ChainContext::Get().endBackwardingTime;
}
float& SphereController::beginDelayTime() {
    return ChainContext::Get().beginDelayTime;
}
std::function<void(const Attacks&)>& SphereController::shooterSetUp() {
    return ChainContext::Get().shooterSetUp;
}

namespace {

using Type = Sphere::Type;

constexpr float kVolume = 0.5f;
constexpr glm::vec3 kForward{0.f, 0.f, 1.f};  // away from the viewer
constexpr float kSmokeDepth = 0.4f;
constexpr float kShieldDepth = 0.3f;
constexpr float kHiddenFxDepth = 0.3f;
constexpr float kHiddenFxLife = 3.f;
constexpr float kBonusSpacing = 2.f;
constexpr int kEndBonus = 1000;
constexpr int kShieldKinds = 5;
constexpr int kBoosterKinds = 5;
constexpr float kReverseDelay = 0.3f;

bool IsNormal(Type t) {
    return Korvane::Utils::IsNormalBall(int(t));
}

void Play(Sound::Others sound) {
    Sound::Play(sound, kVolume);
}

// The level's own object: a chain-wide wait goes with the level. None outside a level.
ObjectId LevelLifetime() {
    const ChainContext* context = ChainContext::Current();
    return context ? context->lifetime : ObjectId{};
}

template <class T>
void RemoveRef(std::vector<Ref<T>>& list, const Object* o) {
    auto it = std::find_if(list.begin(), list.end(), [o](const Ref<T>& r) { return r.id() == o->id(); });
    if (it != list.end()) list.erase(it);
}

Sphere* MakeBall(const PrefabPtr& prefab, const char* what) {
    GameObject* o = Instantiate(prefab, glm::vec3(0.f));
    Sphere* s = o ? o->GetComponent<Sphere>() : nullptr;
    if (!s) {
        Log::Error(std::string("The level has no ball template for ") + what + ".");
        if (o) o->scene()->Destroy(o);
    }
    return s;
}

// A marker that rides on the ball, when the registry has one.
void AddMarker(const PrefabPtr& prefab, Sphere* ball, BallBoosterType type) {
    GameObject* o = Instantiate(prefab, ball->transform().position());
    if (!o) return;
    if (BoosterFollower* f = o->GetComponent<BoosterFollower>())
        f->Init(ball->gameObject(), type);
    else
        Log::Warn("Marker " + prefab->name + " has no BoosterFollower; it stays where it was made.");
}

}  // namespace

// ---- engine hooks ----

void SphereController::Awake() {
    currentTypes().clear();
    // The colour sequence starts afresh with every level, so a seed deals a level the same balls
    // whatever was played before it in the same run of the game.
    lastSphere() = 0;
    sameSpheres() = 0;
}

void SphereController::Start() {
    const Attacks* a = attacks().get();
    if (!a) {
        Log::Error("Chain " + std::to_string(index) + " has no level record; it stays empty.");
        return;
    }
    defaultSpeed = a->speed;
    Scene* s = gameObject()->scene();
    // Placeholders of the scene give way to the level's own background and tracks.
    for (const char* tag : {"Quad", "Paths"})
        for (GameObject* o : s->FindGameObjectsWithTag(tag)) s->Destroy(o);
    for (const PrefabPtr& p : {a->quad, a->paths})
        if (p && p->build) p->build(*s);
    soluongKhien = a->SoLuongKhien;
    if (a->IsKhien) StartCoroutine(ShowShield());
    if (shooterSetUp()) shooterSetUp()(*a);
    StartCoroutine(ScheduleSpawn());
    InvokeRepeating("IUpdateSmokeHole", 2.f, 0.3f, [this] { IUpdateSmokeHole(); });
}

void SphereController::Update() {
    // The track does not change during the step: every ball's walk reads it from here.
    stepTrack_ = nullptr;
    stepTrack_ = track();
    // A reverse that reached the segment behind by the last contact pass merges with it here: the two
    // may already have touched, and then no new contact came to merge them.
    if (reversing_.held() && !reverseWaiting_)
        for (size_t i = 1; i < spheres.size(); ++i)
            if (Sphere* s = spheres[i].get()) s->MergeWhenReachedByReverse();
    // The count is read anew each time: a ball that falls into the hole leaves the list at once.
    for (size_t i = 0; i < spheres.size(); ++i)
        if (Sphere* s = spheres[i].get()) s->MyUpdate();
    while (!lateUpdateSpheres.empty()) {
        Ref<Sphere> s = lateUpdateSpheres.front();
        lateUpdateSpheres.erase(lateUpdateSpheres.begin());
        if (Sphere* b = s.get()) b->MyLateUpdate();
    }
    // A segment rolling back to the one behind it, when that one has gone (burst) before they met:
    // nothing would end the reverse, the segment would roll on to the entry and the reverse's token
    // would hold play (the cannon) for good. It goes on forward at the level speed instead.
    if (reversing_.held() && !spheres.empty()) {
        Sphere* last = spheres.back().get();
        if (last && last->status == Sphere::Status::Moving && last->direction() < 0 && !last->follower() &&
            Sphere::Approximately(last->speed, Sphere::REVERSE_SPEED)) {
            for (Sphere* x = last; x; x = x->leader()) {
                x->SetDirection(1);
                x->SetSpeedAtOnce(defaultSpeed);
            }
            EndReversing();
        }
    }
    // After the step, so the trigger pass that follows sees each ball's part in the chain as it is.
    for (size_t i = 0; i < spheres.size(); ++i)
        if (Sphere* s = spheres[i].get()) s->UpdateContactLayer(true);
    stepTrack_ = nullptr;
}

void SphereController::LateUpdate() {
    // A reverse may also end short of the segment behind (stopped, turned by a join, or gone): its
    // token goes once no segment of this chain rolls back outside a backward roll.
    if (!reversing_.held() || reverseWaiting_) return;
    for (const Ref<Sphere>& r : spheres)
        if (const Sphere* s = r.get())
            if (s->status == Sphere::Status::Moving && s->isHeader() && s->direction() < 0 &&
                s->speed > 0.f && !s->isBackwarding)
                return;
    EndReversing();
}

// ---- track ----

const Track* SphereController::FindTrack() const {
    Paths* paths = Paths::instance.get();
    if (!paths || index < 0 || index >= int(paths->waypoints.size())) return nullptr;
    return &paths->waypoints[size_t(index)];
}

const std::vector<glm::vec3>& SphereController::waypoints() const {
    static const std::vector<glm::vec3> kNone;
    const Track* t = track();
    return t ? t->points() : kNone;
}

std::optional<glm::vec3> SphereController::GetPosition(const std::vector<glm::vec3>& points, glm::vec3 marker,
                                                       int pathMarker, int side, float distance,
                                                       int& outPathIndex) {
    return Track::Walk<false>(points, nullptr, marker, pathMarker, side, distance, outPathIndex);
}

float SphereController::SegmentLength(int i) const {
    const Track* t = track();
    if (!t || i < 0 || i + 1 >= int(t->size())) return 0.f;
    return t->lengths()[size_t(i)];
}

float SphereController::DistanceToLast() const {
    const auto& points = waypoints();
    Sphere* last = spheres.empty() ? nullptr : spheres.back().get();
    if (points.empty() || !last) return std::numeric_limits<float>::infinity();
    return glm::distance(points[0], last->transform().position());
}

// ---- making balls ----

int SphereController::NumberOfColors() {
    const ChainTemplates* mu = ChainContext::Templates();
    return mu ? int(mu->spheres.size()) : 0;
}

int SphereController::NumberOfTracks() {
    const Attacks* a = attacks().get();
    return a ? a->numPaths : 1;
}

Sphere* SphereController::Spawn(std::optional<Type> type) {
    const ChainTemplates* mu = ChainContext::Templates();
    if (!mu) {
        Log::Error("No level context: no ball can be made.");
        return nullptr;
    }
    const int colors = int(mu->spheres.size());
    auto normal = [&](int i) -> Sphere* {
        if (i < 0 || i >= colors) {
            Log::Error("The level has no ball template for colour " + std::to_string(i + 1) + ".");
            return nullptr;
        }
        return MakeBall(mu->spheres[i], "a normal colour");
    };
    if (!type) {
        // Colours still on the tracks, each once whatever its number: the shooter is fed those.
        if (currentTypes().empty()) return normal(Random::Range(0, colors));
        return normal(int(currentTypes()[size_t(Random::Range(0, int(currentTypes().size())))].type));
    }
    switch (*type) {
        case Type::MultiColor:
            return MakeBall(mu->multiColor, "wild balls");
        case Type::Bomb:
            return MakeBall(mu->bomb, "bombs");
        case Type::Pusher:
            return MakeBall(mu->pusher, "pushers");
        case Type::Black:
            return MakeBall(mu->black, "black balls");
        case Type::Convat:
            return MakeBall(mu->convat, "target balls");
        case Type::BanhSet:
            return MakeBall(mu->BanhSet, "breaker balls");
        case Type::Color: {
            const int i = Random::Range(0, colors);
            if (i >= int(mu->sphereColors.size())) {
                Log::Error("The level has no colour-changer template for colour " + std::to_string(i + 1) +
                           ".");
                return nullptr;
            }
            Sphere* s = MakeBall(mu->sphereColors[i], "colour changers");
            if (s) s->colorIndex = i;
            return s;
        }
        case Type::Hidden: {
            Sphere* s = MakeBall(mu->hidden, "hidden balls");
            if (s) s->hiddenType = Type(GetNormalRandom());
            return s;
        }
        case Type::Trace:
        case Type::WillExplode:
            Log::Error("A ball of type " + std::to_string(int(*type)) + " cannot be made this way.");
            return nullptr;
        default:
            return normal(int(*type));
    }
}

Sphere* SphereController::SpawnRandom() {
    return Spawn(Type(GetNormalRandom()));
}

int SphereController::GetNormalRandom() {
    const Attacks* a = attacks().get();
    const int colors = std::max(1, NumberOfColors());
    const float coef = a ? float(a->sameBallCoef) : 200.f;
    const int maxSame = a ? a->maxSameBalls : 4;
    int r = CUtils::ChooseRandomWithProbs({coef, 100.f, 100.f, 100.f, 100.f});
    // A step that is a whole number of turns repeats the colour too (with fewer than five colours).
    if (r % colors == 0)
        sameSpheres() += 1;
    else
        sameSpheres() = 1;
    if (sameSpheres() > maxSame) {
        sameSpheres() = 1;
        r = Random::Range(1, colors);
    }
    lastSphere() = (lastSphere() + r) % colors;
    return lastSphere();
}

std::vector<int> SphereController::GetRandomValues(std::vector<int>& list, int count) {
    std::vector<int> out;
    while (count-- > 0 && !list.empty()) {
        const int i = Random::Range(0, int(list.size()));
        out.push_back(list[size_t(i)]);
        list.erase(list.begin() + i);
    }
    return out;
}

Sphere* SphereController::Spawn(bool isLeader, std::optional<Type> type) {
    Sphere* ball = type ? Spawn(*type) : SpawnRandom();
    if (!ball) return nullptr;
    ball->transform().SetParent(&transform(), true);
    ball->Init(this);
    if (!isLeader && !spheres.empty()) ball->SetLeader(spheres.back().get());

    ballSpawned += 1;
    const ChainTemplates* mu = ChainContext::Templates();
    if (const Attacks* a = attacks().get()) {
        if (ballSpawned >= a->minBallBetween2Booster * (boosterCounter + 1) &&
            boosterCounter < a->numberBoosterMax && Random::value() <= a->chanceSpawnBooster) {
            boosterCounter += 1;
            ball->isBallHasBooster = true;
            ball->ballBoosterType = BallBoosterType(Random::Range(0, kBoosterKinds));
            if (mu) AddMarker(mu->boosterFollower, ball, ball->ballBoosterType);
        }
        if (ballSpawned >= a->minBallBetween2ColorBall * (changeColorBallCounter + 1) &&
            changeColorBallCounter < a->numberChangeColorBallMax &&
            Random::value() <= a->chanceSpawnChangeColorBall) {
            changeColorBallCounter += 1;
            ball->AutoChangeColor(a->changeColorRate);
            if (mu) AddMarker(mu->changeColorFX, ball, ball->ballBoosterType);
        }
    }

    Ref<SphereController> self(this);
    ball->onDestroyed.push_back([self](Sphere* s) {
        if (SphereController* c = self.get()) c->OnSphereDestroyed(s);
    });
    ball->status = Sphere::Status::Moving;
    spheres.push_back(ball);
    if (ball->type == Type::Pusher)
        listPushers.push_back(ball);
    else if (IsNormal(ball->type))
        Add2ListTypes(ball->type);
    else if (ball->type == Type::Hidden)
        Add2ListTypes(ball->hiddenType);
    return ball;
}

// ---- list and colour counts ----

void SphereController::Insert(Sphere* ball, int at) {
    if (!ball) return;
    at = std::clamp(at, 0, int(spheres.size()));
    spheres.insert(spheres.begin() + at, Ref<Sphere>(ball));
    if (IsNormal(ball->type))
        Add2ListTypes(ball->type);
    else if (ball->type == Type::MultiColor)
        listMultiColors.push_back(ball);
    else if (ball->type == Type::Hidden)
        // Uncounted again when it goes, like a spawned hidden ball.
        Add2ListTypes(ball->hiddenType);
    Ref<SphereController> self(this);
    ball->onDestroyed.push_back([self](Sphere* s) {
        if (SphereController* c = self.get()) c->OnSphereDestroyed(s);
    });
}

void SphereController::Add2ListTypes(Type type) {
    for (SphereType& t : currentTypes())
        if (t.type == type) {
            t.number += 1;
            return;
        }
    currentTypes().push_back({type, 1});
}

void SphereController::RemoveFromListTypes(Type type) {
    for (size_t i = 0; i < currentTypes().size(); ++i)
        if (currentTypes()[i].type == type) {
            if (--currentTypes()[i].number <= 0) currentTypes().erase(currentTypes().begin() + long(i));
            return;
        }
}

void SphereController::ChangeSphereType(Sphere* ball, Type newType) {
    if (!ball) return;
    if (ball->type == Type::Hidden)
        RemoveFromListTypes(ball->hiddenType);
    else if (IsNormal(ball->type))
        RemoveFromListTypes(ball->type);
    ball->type = newType;
    if (IsNormal(newType)) Add2ListTypes(newType);
}

void SphereController::OnSphereDestroyed(Sphere* ball) {
    RemoveRef(spheres, ball);
    if (IsNormal(ball->type))
        RemoveFromListTypes(ball->type);
    else if (ball->type == Type::Pusher)
        RemoveRef(listPushers, ball);
    else if (ball->type == Type::MultiColor)
        RemoveRef(listMultiColors, ball);
    else if (ball->type == Type::Hidden)
        RemoveFromListTypes(ball->hiddenType);
    if (spheres.empty() && completeSpawning) CompleteTrack(ball);
}

// ---- end of the track ----

void SphereController::CompleteTrack(Sphere* lastBall) {
    if (trackCleared_) return;
    trackCleared_ = true;
    if (lastBall) GiveComplimentOnComplete(lastBall);
    if (ChainEvents* events = ChainContext::Events()) events->trackCleared.Raise({index});
}

void SphereController::GiveComplimentOnComplete(Sphere* lastBall) {
    if (!lastBall) return;
    std::vector<glm::vec3> positions{lastBall->transform().position()};
    const auto& points = waypoints();
    int i = lastBall->pathIndex;
    if (i >= 0 && i < int(points.size())) {
        // Each point is found from the one before it, so the walk moves on by the spacing every step
        // and ends at the hole, however long the track's segments are.
        int next = i;
        while (auto p = GetPosition(positions.back(), i, 1, kBonusSpacing, next)) {
            positions.push_back(*p);
            i = next;
        }
    }
    if (ChainEvents* events = ChainContext::Events())
        events->trackBonusStarted.Raise({index, Time::time() + 1.f + 0.2f * float(positions.size())});
    StartCoroutine(IEGiveCompliment(std::move(positions), kEndBonus));
}

Co SphereController::IEGiveCompliment(std::vector<glm::vec3> positions, int bonusScore) {
    for (const glm::vec3& p : positions) {
        co_await Wait(0.2f);
        if (ChainEvents* events = ChainContext::Events()) events->compliment.Raise({p, bonusScore});
    }
}

float SphereController::GetSlowDownTime() const {
    const float tracks = NumberOfTracks() == 1 ? 1.f : 0.5f;
    return tracks * (spheres.size() < 10 ? Sphere::SLOWDOWN_TIME_LONG : Sphere::SLOWDOWN_TIME_SHORT);
}

// ---- chain-wide operations ----

void SphereController::Pause() {
    isPausing() = true;
    endPausedTime() = Time::time() + Const::PAUSE_TIME;
    // A second pause does not stretch the first: its own switch-off still comes 5 s after it.
    // The switch-off belongs to the level that paused: it never reaches a level played after it.
    Timer::Schedule(LevelLifetime(), Const::PAUSE_TIME, [level = ChainContext::Get().serial()] {
        ChainContext* c = ChainContext::Current();
        if (c && c->serial() == level) c->isPausing = false;
    });
    Play(Sound::Others::Pause);
}

void SphereController::BackwardFor(float seconds) {
    // The roll's token is held by its wait: given back when the roll ends, or when the wait is
    // dropped with the level.
    auto roll = std::make_shared<PlayToken>(GameState::State::Backwarding);
    endBackwardingTime() = Time::time() + seconds;
    Play(Sound::Others::MoveBack);
    Timer::Schedule(LevelLifetime(), seconds, [roll] {
        if (Engine::HasCurrent())
            for (SphereController* c : Engine::Current().scene().FindObjectsOfType<SphereController>())
                c->EndBackwarding();
        roll->Release();
    });
}

void SphereController::Backward() {
    BackwardFor(Const::BACKWARD_TIME);
}

void SphereController::BackwardAds() {
    BackwardFor(Const::BACKWARD_TIME_ADS);
}

void SphereController::EndBackwarding() {
    for (size_t i = 0; i < spheres.size(); ++i)
        if (Sphere* s = spheres[i].get())
            if (s->isHeader() && s->isBackwarding) s->EndBackwarding();
}

void SphereController::ArrangeSpheres(bool isExploding) {
    // A ball's follower is nearly always the next ball in the list: its handle is looked up once and
    // serves both as this ball's follower and as the next ball to look at.
    Sphere* t = spheres.empty() ? nullptr : spheres[0].get();
    for (size_t i = 0; i < spheres.size(); ++i) {
        Sphere* p = i + 1 < spheres.size() ? spheres[i + 1].get() : nullptr;
        if (!t || t->type == Type::Pusher) {
            t = p;
            continue;
        }
        const bool followedByNext = i + 1 < spheres.size() && t->_follower == spheres[i + 1];
        if (followedByNext ? p != nullptr : t->follower() != nullptr) {
            t = p;
            continue;
        }
        if (i + 1 < spheres.size()) {
            if (p) {
                const bool closes = t->type == p->type || p->type == Type::Pusher ||
                                    p->type == Type::MultiColor || t->type == Type::MultiColor;
                if (closes) {
                    if (!GameState::IsReversing()) Reverse(t, isExploding);
                } else {
                    Stop(t);
                }
            }
        } else if (DistanceToLast() >= NEW_SEGMENT_DISTANCE) {
            Stop(t);
        }
        // Stopping or reversing tells listeners, who may change the list: look the next ball up again.
        t = i + 1 < spheres.size() ? spheres[i + 1].get() : nullptr;
    }
}

void SphereController::Stop(Sphere* t) {
    for (Sphere* x = t; x;) {
        x->SetSpeedAtOnce(0.f);
        x->tweeningTo.reset();
        // Stood still, the segment faces the hole again: a push or a merge moves it forward.
        x->SetDirection(1);
        Sphere* l = x->leader();
        if (!l) {  // the head
            x->EndReplacingPusher();
            // A stopped segment waits for the one behind; the end of a backward roll leaves it be.
            x->isBackwarding = false;
        }
        x = l;
    }
    if (ChainEvents* events = ChainContext::Events())
        if (t) events->segmentStopped.Raise({t});
}

void SphereController::Reverse(Sphere* t, bool isExploding) {
    if (!t) return;
    reversing_.Release();
    reversing_ = PlayToken(GameState::State::Reversing);
    if (!isExploding) {
        DoReverse(t);
        return;
    }
    Stop(t);
    reverseWaiting_ = true;
    Ref<Sphere> tail(t);
    Ref<SphereController> self(this);
    Timer::Schedule(this, kReverseDelay, [tail, self] {
        Sphere* s = tail.get();
        SphereController* c = self.get();
        if (c) c->reverseWaiting_ = false;
        if (s && c && !s->follower())
            c->DoReverse(s);
        else if (c)
            c->EndReversing();
    });
}

void SphereController::DoReverse(Sphere* t) {
    for (Sphere* x = t; x; x = x->leader()) {
        x->SetSpeedAtOnce(Sphere::REVERSE_SPEED);
        x->tweeningTo.reset();
        x->SetDirection(-1);
        if (x->isHeader()) {
            x->EndReplacingPusher();
            // The reverse runs until the segment reaches the one behind, not until a roll ends.
            x->isBackwarding = false;
        }
    }
    if (ChainEvents* events = ChainContext::Events())
        if (t) events->segmentRollingBack.Raise({t});
    Play(Sound::Others::Bang);
}

void SphereController::RevealHiddenSphere(Sphere* ball) {
    if (!ball || ball->type != Type::Hidden) return;
    const ChainTemplates* mu = ChainContext::Templates();
    const int colour = int(ball->hiddenType);
    if (mu && colour >= 0 && colour < int(mu->sphereMaterials.size()))
        if (auto* r = ball->gameObject()->GetComponentInChildren<SpriteRenderer>())
            r->sprite = mu->sphereMaterials[size_t(colour)];
    ball->type = ball->hiddenType;
    if (mu) {
        GameObject* fx =
            Instantiate(mu->hiddenExplosion, ball->transform().position() - kHiddenFxDepth * kForward,
                        glm::quat(1.f, 0.f, 0.f, 0.f), ball->gameObject());
        if (fx) fx->scene()->Destroy(fx, kHiddenFxLife);
    }
    Play(Sound::Others::BallHidden);
}

void SphereController::BreakIceSphere(Sphere* ball) {
    if (!ball || ball->iceLayer <= 0) return;
    ball->BreakIce();
    Play(Sound::Others::Bang);
}

void SphereController::BreakProtectSphere(Sphere* ball) {
    if (!ball || ball->protectLayer <= 0) return;
    ball->BreakProtect();
}

// ---- timed routines ----

Co SphereController::ScheduleSpawn() {
    co_await Wait(0.5f);
    Play(Sound::Others::StarLevel);
    const ChainTemplates* mu = ChainContext::Templates();
    const int tracks = NumberOfTracks();
    if (mu && tracks >= 1 && tracks <= int(mu->trace.size())) {
        if (GameObject* o = Instantiate(mu->trace[size_t(tracks - 1)], glm::vec3(0.f),
                                        glm::quat(1.f, 0.f, 0.f, 0.f), gameObject()))
            if (Sphere* trace = o->GetComponent<Sphere>()) trace->Init(this);
    } else {
        Log::Error("The level has no trace ball template for " + std::to_string(tracks) + " tracks.");
    }
    co_await Wait(3.f);

    // Held here: the shared record may be replaced while this waits.
    const std::shared_ptr<const Attacks> record = attacks();
    const size_t waves = record ? record->attacks.size() : 0;
    for (size_t i = 0; i < waves; ++i) {
        const Attack& wave = record->attacks[i];
        beginDelayTime() = Time::time();
        while (Time::time() - beginDelayTime() < wave.delay) {
            co_await Wait(0.2f);
            if (spheres.empty()) {
                co_await Wait(1.f);
                break;
            }
        }
        if (i == 0 && index == 1) co_await Wait(float(Random::Range(4, 8)));
        while (isPausing() && Time::time() < endPausedTime()) co_await Wait(endPausedTime() - Time::time());
        while (GameState::IsBackwarding() || (!spheres.empty() && DistanceToLast() < NEW_SEGMENT_DISTANCE))
            co_await Wait(1.f);
        if (wave.IsRandom())
            co_await RandomWave(wave);
        else
            co_await ListedWave(wave);
    }
    completeSpawning = true;
    // Cleared while the last wave was still coming in: nothing left to be destroyed will say so.
    if (spheres.empty()) CompleteTrack(nullptr);
}

Co SphereController::RandomWave(const Attack& wave) {
    const int colors = std::max(1, NumberOfColors());
    lastSphere() = Random::Range(0, colors);
    int n = Random::Range(wave.ballFrom, wave.ballTo + 1);
    // Places 2..n count down to the closing pusher at 1; the special balls never take that place.
    std::vector<int> places;
    for (int k = 2; k <= n; ++k) places.push_back(k);
    const std::vector<int> hidden = GetRandomValues(places, wave.numHidden);
    const std::vector<int> black = GetRandomValues(places, wave.numBlack);
    const std::vector<int> convat = GetRandomValues(places, wave.Convat);
    auto in = [](const std::vector<int>& set, int k) {
        return std::find(set.begin(), set.end(), k) != set.end();
    };

    Spawn(true, std::nullopt);
    endSlowDownTime = Time::time() + GetSlowDownTime();
    co_await NextFrame();
    while (n > 0) {
        if (spheres.empty()) {
            if (n != 1) Spawn(true, std::nullopt);
            --n;
        } else {
            const float d = DistanceToLast();
            if (d >= NEW_SEGMENT_DISTANCE) {
                if (n == 1)
                    Spawn(false, Type::Pusher);
                else
                    Spawn(true, std::nullopt);
                --n;
            } else if (d >= Sphere::SPACING) {
                if (n == 1)
                    Spawn(false, Type::Pusher);
                else if (in(hidden, n))
                    Spawn(false, Type::Hidden);
                else if (in(black, n))
                    Spawn(false, Type::Black);
                else if (in(convat, n))
                    Spawn(false, Type::Convat);
                else
                    Spawn(false, std::nullopt);
                --n;
            }
        }
        co_await NextFrame();
    }
}

Co SphereController::ListedWave(const Attack& wave) {
    const std::vector<Attack::Ball> balls = wave.Balls();
    for (size_t k = 0; k < balls.size(); ++k) {
        const Attack::Ball& b = balls[k];
        std::optional<Type> type;
        if (b.kind == Attack::Ball::Kind::Fixed)
            type = b.type;
        else if (b.kind == Attack::Ball::Kind::AnyNormal)
            type = Type(Random::Range(0, 5));
        Sphere* ball = nullptr;
        if (k == 0) {
            ball = Spawn(true, type);
            endSlowDownTime = Time::time() + GetSlowDownTime();
        } else {
            for (;;) {
                if (spheres.empty() || DistanceToLast() >= NEW_SEGMENT_DISTANCE) {
                    ball = Spawn(true, type);
                    break;
                }
                if (DistanceToLast() >= Sphere::SPACING) {
                    ball = Spawn(false, type);
                    break;
                }
                co_await NextFrame();
            }
        }
        if (ball) {
            ball->iceLayer = b.iceLayer;
            ball->protectLayer = b.protectLayer;
        }
    }
    if (!spheres.empty()) Spawn(false, Type::Pusher);
}

Co SphereController::ShowShield() {
    while (soluongKhien > 0) {
        const Attacks* a = attacks().get();
        co_await Wait(a ? Random::Range(a->time_min, a->time_max) : 0.f);
        const ChainTemplates* mu = ChainContext::Templates();
        const auto& points = waypoints();
        const int kind = Random::Range(0, kShieldKinds);
        if (mu && kind < int(mu->shieldPrefab.size()) && mu->shieldPrefab[size_t(kind)] && !points.empty()) {
            const glm::vec3 at = points[size_t(Random::Range(0, int(points.size())))];
            Instantiate(mu->shieldPrefab[size_t(kind)], at - kShieldDepth * kForward);
        } else {
            Log::Error("The level has no shield template for colour " + std::to_string(kind + 1) + ".");
        }
        soluongKhien -= 1;
    }
}

void SphereController::IUpdateSmokeHole() {
    levelsound = LevelController::GetCurrentLevel();
    const ChainContext* context = ChainContext::Current();
    // A cleared track or an ended level has nothing left to warn of.
    const bool over = spheres.empty() || (context && context->levelOver);
    Sphere* front = over ? nullptr : spheres.front().get();
    if (!over && !front) return;
    if (over || front->HasAtLeastToGo(SMOKE_DISTANCE)) {
        if (GameObject* s = smokeHole.get()) s->scene()->Destroy(s);
        smokeHole.Reset();
        return;
    }
    if (smokeHole) return;
    const ChainTemplates* mu = ChainContext::Templates();
    const auto& points = waypoints();
    if (!mu || points.empty()) return;
    smokeHole = Instantiate(mu->smokeHolePrefab, points.back() - kSmokeDepth * kForward);
    if (levelsound > 10) Play(Sound::Others::Warming);
}

}  // namespace lumo

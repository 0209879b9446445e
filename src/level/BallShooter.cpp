/*
 * Feeds a two-slot magazine and fires from it on pointer input. Update chooses each frame between
 * swapping, firing and aiming; Shoot sends off slot 0, and ReplaceBall moves slot 1 forward and
 * loads a fresh ball behind it. Chain events arrive through the subscriptions made in Awake and
 * end in UpdateBalls or Request, which change the loaded balls. Work that arrives while
 * isReplacing or isExchanging is set waits in applyUpdate, a single place, until RunApplyUpdate is
 * called at the end of the busy step.
 */
#include "level/BallShooter.h"

#include <algorithm>
#include <cmath>

#include "chain/GameState.h"
#include "chain/SphereController.h"
#include "level/Canon.h"
#include "level/Ctr_Green.h"
#include "level/GioiHanCanonUp.h"
#include "level/GuideController.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "level/UIEvent.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SkeletonAnimation.h"
#include "progress/Utils.h"
#include "services/Sound.h"
#include "util/CUtils.h"
#include "util/Timer.h"

namespace lumo {

SceneSingleton<BallShooter> BallShooter::instance;
std::function<bool()>& BallShooter::isDialogShowing() {
    return LevelContext::Get().isDialogShowing;
}

namespace {

// Stops exactly on the target instead of passing it: with a limit of 2, a target 5 away gives a
// point 2 along the way, and one 1.5 away gives the target itself. The zero-length test keeps the
// division below from running on equal points.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxDistance) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxDistance || len == 0.f) return to;
    return from + d / len * maxDistance;
}

bool HasColourInPlay(Sphere::Type t) {
    for (const SphereType& e : SphereController::currentTypes())
        if (e.type == t) return true;
    return false;
}

void RemoveBall(Slot& slot) {
    // The slot is emptied at once, so a SpawnBalls call that follows in the same frame sees it as
    // free and refills it.
    if (Sphere* s = slot.sphere.get()) s->MyDestroy();
    slot.sphere.Reset();
}

}  // namespace

// ---- engine hooks ----

void BallShooter::Awake() {
    instance.Set(this);
    // The hook is stored outside this object, so it captures a Ref and tests it on each call
    // instead of relying on a bare pointer.
    Ref<BallShooter> self(this);
    // Each chain hands the level record over when it starts.
    SphereController::shooterSetUp() = [self](const Attacks& record) {
        if (BallShooter* s = self.get()) s->SetUp(record);
    };
    if (LevelContext* context = LevelContext::Current()) {
        ChainEvents& events = context->events;
        runBurst_ = events.runBurst.Subscribe([this](const ChainEvents::RunBurst&) {
            if (instance.get() == this) UpdateBalls();
        });
        boosterBurst_ = events.boosterBurst.Subscribe([this](const ChainEvents::BoosterBurst& e) {
            if (instance.get() != this) return;
            switch (e.booster) {
                case BallBoosterType::Bomb:
                    CreateBomb();
                    break;
                case BallBoosterType::MultiColor:
                    CreateMultiColors();
                    break;
                case BallBoosterType::Color:
                    CreateColor();
                    break;
                default:
                    break;  // the rain and the backward roll are not the shooter's
            }
        });
    }
}

void BallShooter::Start() {
    Ref<BallShooter> self(this);
    if (UIEvent* relay = uiEvent.get()) {
        relay->onMouseDown = [self] {
            if (self) self->OnCannonPointerDown();
        };
        relay->onMouseUp = [self] {
            if (self) self->OnCannonPointerUp();
        };
    }
    // Loaded balls and shots spin across the aim.
    Sphere::shooterAim() = [self]() -> std::optional<glm::vec3> {
        if (!self) return std::nullopt;
        return self->currentDirection;
    };
    // Seeding the pointer keeps the first Update from counting as a move. Without it the cannon
    // would turn at once towards wherever the pointer happens to rest.
    if (Engine::HasCurrent()) {
        lastPointer_ = Engine::Current().input().pointerPosition();
        pointerSeen_ = true;
    }
    SpawnBalls();
}

void BallShooter::OnDestroy() {
    // Only the registered shooter clears the hooks; one already replaced by another must not
    // remove those its successor installed.
    if (instance.Is(this)) {
        instance.Clear(this);
        Sphere::shooterAim() = nullptr;
        SphereController::shooterSetUp() = nullptr;
    }
}

// ---- set-up ----

GameObject* BallShooter::assembly() const {
    Transform* parent = transform().parent();
    return parent ? parent->gameObject() : gameObject();
}

glm::vec3 BallShooter::muzzlePosition() const {
    if (GameObject* anchor = slots[0].transform.get()) return anchor->transform().position();
    return assembly()->transform().position();
}

// An anchor 3 units away puts the ball 2 units towards it, since SLOT_REACH caps the move. Without
// an anchor the ball goes to the shooter's own position.
glm::vec3 BallShooter::SlotPlace(int slot) const {
    GameObject* anchor = slots[slot].transform.get();
    const glm::vec3 own = transform().position();
    return anchor ? MoveTowards(own, anchor->transform().position(), SLOT_REACH) : own;
}

void BallShooter::SetUp(const Attacks& record) {
    attacks = record;
    type = record.shooterType;
    GameObject* cannon = assembly();
    // The cannon is placed before the slider is handled, because the slider takes its height from
    // the cannon's position below.
    if (record.cannonPosition) cannon->transform().SetPosition(*record.cannonPosition);
    if (type == Type::Up || type == Type::Down) {
        // Each chain calls this at its start: a two-track level still gets one bar.
        MonoUtils* registry = MonoUtils::instance.get();
        if (!slider_ && registry) slider_ = Instantiate(registry->slider, glm::vec3(0.f));
        if (GameObject* slider = slider_.get()) {
            glm::vec3 p = slider->transform().position();
            p.y = cannon->transform().position().y;
            slider->transform().SetPosition(p);
        }
        if (Transform* bg = cannon->transform().Find("CannonBG")) bg->gameObject()->SetActive(false);
    }
}

// ---- slots ----

void BallShooter::SpawnBalls(std::optional<Sphere::Type> ballType, std::optional<int> number) {
    for (int i = 0; i < int(slots.size()); ++i) {
        Slot& slot = slots[i];
        Sphere* loaded = slot.sphere.get();
        if (!loaded) slot.sphere.Reset();
        // A ball of another type is removed here and its slot refilled further down in the same
        // pass. A ball that already has the wanted type is kept, so repeating a request does not
        // replace it.
        if (loaded && ballType && loaded->type != *ballType) RemoveBall(slot);
        if (!slot.sphere) {
            if (Sphere* s = SphereController::Spawn(ballType)) {
                GameObject* anchor = slot.transform.get();
                s->transform().SetPosition(anchor ? anchor->transform().position() : transform().position());
                s->transform().SetParent(&assembly()->transform(), true);
                s->status = Sphere::Status::Preparing;
                slot.sphere = s;
            }
        }
        // The test comes after the slot's work: with a number of 1 the loop ends after slot 0 and
        // leaves the next ball alone.
        if (number && i >= *number - 1) break;
    }
}

// The copy keeps the function alive while it runs, since the step assigns applyUpdate itself.
// Nothing is cleared here: UpdateBalls and Request do that once their work is done. If a refill
// ends during a swap, the step finds isExchanging still set, stores itself again and waits for
// ExchangeDone.
void BallShooter::RunApplyUpdate() {
    if (!applyUpdate) return;
    // The step may store a new request of its own.
    ApplyUpdate step = applyUpdate;
    step();
}

// The whole refill happens within this call; there is no animation to wait for, so isReplacing is
// set only while the slots are being changed.
void BallShooter::ReplaceBall() {
    isReplacing = true;
    if (Sphere* next = slots[1].sphere.get()) next->transform().SetPosition(SlotPlace(0));
    OnReplaceBallComplete();
}

void BallShooter::OnReplaceBallComplete() {
    slots[0].sphere = slots[1].sphere;
    // Slot 1 must let go before SpawnBalls, or both slots would hold the same ball and no new one
    // would be loaded.
    slots[1].sphere.Reset();
    SpawnBalls();
    // The flag has to drop before the waiting step runs; otherwise the step would see a busy
    // shooter and postpone itself again.
    isReplacing = false;
    RunApplyUpdate();
}

// Stores itself first, so a call made while busy is already queued when it returns. When idle it
// does the work right away and clears the entry at the end.
void BallShooter::UpdateBalls() {
    Ref<BallShooter> self(this);
    applyUpdate = [self] {
        if (self) self->UpdateBalls();
    };
    if (isReplacing || isExchanging) return;
    for (Slot& slot : slots) {
        Sphere* s = slot.sphere.get();
        if (!s) continue;
        if (Korvane::Utils::IsSpecialBall(int(s->type))) continue;
        // A waiting breaker cost a full ultimate charge: a run bursting meanwhile must not take it.
        if (s->type == Sphere::Type::BanhSet) continue;
        if (!HasColourInPlay(s->type)) RemoveBall(slot);
    }
    SpawnBalls();
    applyUpdate = nullptr;
}

void BallShooter::ExchangeBalls() {
    Sphere* current = slots[0].sphere.get();
    Sphere* next = slots[1].sphere.get();
    if (!current || !next) return;
    isExchanging = true;
    next->transform().SetPosition(SlotPlace(0));
    current->transform().SetPosition(SlotPlace(1));
    std::swap(slots[0].sphere, slots[1].sphere);
    // The slots and positions have already changed; only the busy flag lasts EXCHANGE_TIME. Shoot
    // does not test that flag, so a shot during it fires the ball just swapped in.
    Invoke("ExchangeDone", EXCHANGE_TIME, [this] {
        isExchanging = false;
        RunApplyUpdate();
    });
}

// ---- special balls ----

void BallShooter::Request(ApplyUpdate self, Sphere::Type ballType, std::optional<int> number) {
    // Example: a bomb requested during a swap is only stored here. When the swap ends,
    // RunApplyUpdate calls CreateBomb again, which comes back to this line with the flags clear
    // and goes on to schedule the load.
    applyUpdate = std::move(self);
    if (isReplacing || isExchanging) return;
    Ref<BallShooter> me(this);
    // The step acts on the slots as they are when it runs, so if the current ball is fired in
    // between, its successor is the one retyped.
    Timer::Schedule(this, 0.f, [me, ballType, number] {
        BallShooter* s = me.get();
        if (!s) return;
        s->SpawnBalls(ballType, number);
        // Cleared once the balls are loaded, so that the end of a later refill or swap does not
        // load the special ball again.
        s->applyUpdate = nullptr;
        // The request closes the flight of a shot it consumed (its own token, if it still holds
        // one); a shot fired since is still flying and keeps its token.
        Sphere* flying = s->flyingBall.get();
        if (flying && flying->status != Sphere::Status::Flying) flying->EndFlight();
    });
}

void BallShooter::CreateMultiColors() {
    Ref<BallShooter> self(this);
    Request(
        [self] {
            if (self) self->CreateMultiColors();
        },
        Sphere::Type::MultiColor, std::nullopt);
}

void BallShooter::CreateBomb() {
    Ref<BallShooter> self(this);
    Request(
        [self] {
            if (self) self->CreateBomb();
        },
        Sphere::Type::Bomb, 1);
}

void BallShooter::CreateColor() {
    Ref<BallShooter> self(this);
    Request(
        [self] {
            if (self) self->CreateColor();
        },
        Sphere::Type::Color, 1);
}

void BallShooter::CreateBanhSet() {
    Ref<BallShooter> self(this);
    Request(
        [self] {
            if (self) self->CreateBanhSet();
        },
        Sphere::Type::BanhSet, 1);
}

// ---- the cannon ----

void BallShooter::OnCannonPointerDown() {
    // Holds fire until the release, so the press that swaps the balls does not also shoot in
    // Update.
    isCannonPointerDown = true;
    ExchangeBalls();
    // The first press on the cannon is what the swap tip asks for.
    GuideController* guides = GuideController::instance.get();
    if (guides && guides->IsShowing(Guide::Type::SwitchBalls)) guides->Done(Guide::Type::SwitchBalls);
}

void BallShooter::OnCannonPointerUp() {
    isCannonPointerDown = false;
}

void BallShooter::AimAt(glm::vec3 touchPoint) {
    GameObject* cannon = assembly();
    glm::vec3 d = touchPoint - cannon->transform().position();
    d.z = 0.f;
    const float len = glm::length(d);
    // A touch on the cannon's own centre gives no direction: keep the last one.
    if (len > 1e-5f) currentDirection = d / len;
    // The angle is measured from straight up, with counterclockwise positive: direction (0, 1)
    // gives 0, and (1, 0) gives -90 degrees, a turn to the right.
    const float angle = std::atan2(-currentDirection.x, currentDirection.y);
    cannon->transform().SetRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
}

void BallShooter::Shoot(glm::vec3 touchPoint) {
    Sphere* ball = slots[0].sphere.get();
    if (!ball || !GameState::IsNormal()) return;
    // Slot 0 gives the ball up below, so this reference is how the step scheduled by Request finds
    // the shot whose flight it may have to close.
    flyingBall = ball;
    GameObject* cannon = assembly();
    if (type == Type::Rotate) {
        AimAt(touchPoint);
        ball->flyingDirection = currentDirection;
    } else {
        GameObject* limits = gameObject()->scene()->Find("GioiHanCanonUp");
        activeObject = limits;
        // The identity rotation: in the bar modes the cannon slides and does not turn.
        cannon->transform().SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        // Each marker replaces its own side, so one missing marker leaves that side at the
        // default. With both defaults a touch at x = 6 places the cannon at 4.5.
        float lo = -BAR_LIMIT, hi = BAR_LIMIT;
        if (GioiHanCanonUp* g = limits ? limits->GetComponent<GioiHanCanonUp>() : nullptr) {
            if (GameObject* a = g->A.get()) lo = a->transform().position().x;
            if (GameObject* b = g->B.get()) hi = b->transform().position().x;
        }
        float x = touchPoint.x;
        if (x < lo)
            x = lo;
        else if (x > hi)
            x = hi;
        glm::vec3 p = cannon->transform().position();
        p.x = x;
        cannon->transform().SetPosition(p);
        ball->flyingDirection = glm::vec3(0.f, 1.f, 0.f);
    }
    ball->slomotion = slomotion;
    ball->Fly();
    slots[0].sphere.Reset();
    ReplaceBall();
    if (SkeletonAnimation* anim = skeletonAnimation.get()) {
        anim->SetAnimation(0, "ban", false);
        anim->AddAnimation(0, "idle", true, 0.f);
    }
    if (MainController* mc = MainController::instance.get()) mc->OnCannonShoot();
    Sound::Play(Sound::Others::Shoot, 0.5f);
}

void BallShooter::HitByFire(GameObject* fire) {
    isStunning = true;
    // A new hit restarts the stun instead of adding to it: hits at 0 s and 1.5 s end it at 3.5 s,
    // where the first timer would have ended it at 2 s.
    CancelInvoke("StunningDoneCo");
    Invoke("StunningDoneCo", STUN_TIME, [this] { StunningDoneCo(); });
    if (Ctr_Green* character = Ctr_Green::instance.get()) character->MeoRun("Hurt", true);
}

void BallShooter::StunningDoneCo() {
    isStunning = false;
    if (Ctr_Green* character = Ctr_Green::instance.get()) character->MeoRun("idle", false);
}

// ---- input ----

bool BallShooter::InputAllowsFiring() const {
    if (isCannonPointerDown || istwodiem) return false;
    // The first call fetches the hook and the second asks it. The hook is tested before that
    // because calling an empty std::function throws.
    if (isDialogShowing() && isDialogShowing()()) return false;
    // A missing level controller or registry lifts its own rule and does not block firing.
    if (MainController* mc = MainController::instance.get())
        if (mc->status != MainController::Status::Playing) return false;
    if (MonoUtils* registry = MonoUtils::instance.get())
        if (registry->numDroppingBomb != 0) return false;
    return true;
}

bool BallShooter::CanFire() const {
    return InputAllowsFiring() && slots[0].sphere && GameState::IsNormal();
}

void BallShooter::Update() {
    if (!Engine::HasCurrent()) return;
    Engine& engine = Engine::Current();
    const Input& in = engine.input();
    const glm::vec2 pointer = in.pointerPosition();
    // A press whose release never came (the window lost the button) must not hold fire for good.
    if (!in.GetPointer()) isCannonPointerDown = istwodiem = false;
    const bool moved = !pointerSeen_ || pointer != lastPointer_;
    lastPointer_ = pointer;
    pointerSeen_ = true;

    // Desktop swaps: the right button or the space bar, as a press on the cannon would.
    const bool playing =
        !MainController::instance || MainController::instance->status == MainController::Status::Playing;
    const bool dialog = isDialogShowing() && isDialogShowing()();
    // The swap comes before firing, so when both are asked for in one frame the ball swapped in is
    // the one shot. Unlike a press on the cannon, this leaves isCannonPointerDown alone and does
    // not hold fire.
    if ((in.GetSecondaryDown() || in.GetKeyDown(Input::Key::Space)) && playing && !dialog) ExchangeBalls();

    const bool wantsFire = in.GetPointer() && InputAllowsFiring();
    // Between shots the rotating cannon follows the pointer, so a mouse can aim before it fires.
    const bool wantsAim = type == Type::Rotate && (moved || in.GetPointer()) && playing && !dialog &&
                          !isCannonPointerDown && !istwodiem;
    // The hit test walks every interface element, so it is asked only when the pointer would act.
    if (!wantsFire && !wantsAim) return;
    // The UI holds the pointer while a dialog is open or a press that began on it is held.
    const bool overUi = in.pointerCaptured() || CUtils::IsPointerOverUIObject();
    if (overUi) return;
    const glm::vec3 at = engine.camera().ScreenToWorldPoint(pointer);
    // A frame that calls Shoot does not reach AimAt: in Rotate mode Shoot turns the cannon itself
    // before the ball takes its direction.
    if (wantsFire) {
        Shoot({at.x, at.y, 0.f});
        return;
    }
    AimAt({at.x, at.y, 0.f});
}

}  // namespace lumo

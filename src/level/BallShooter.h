#pragma once
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <optional>

#include "chain/Slot.h"
#include "chain/Sphere.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"
#include "record/Attacks.h"
#include "record/ShooterType.h"
#include "util/Subscription.h"

namespace lumo {

class GameObject;
class SkeletonAnimation;
class UIEvent;

// The player's cannon. It holds the current ball (slot 0, fired next) and the next ball (slot 1),
// fires the current ball while the primary pointer is held, refills itself with colours still in
// play, swaps its balls when the cannon is pressed, and turns its balls into special balls on
// request. It lives on a child of the cannon assembly: the assembly carries the slot anchors and the
// loaded balls, and is what turns (Rotate) or slides along the bar (Up, Down).
class BallShooter : public Component {
public:
    using Type = ShooterType;
    using ApplyUpdate = std::function<void()>;

    // The cannon never leaves [-BAR_LIMIT, BAR_LIMIT] on a bar without limit markers.
    static constexpr float BAR_LIMIT = 4.5f;
    // A ball moved onto an anchor goes at most this far from the shooter.
    static constexpr float SLOT_REACH = 2.f;
    static constexpr float EXCHANGE_TIME = 0.2f;
    static constexpr float STUN_TIME = 2.f;

    static SceneSingleton<BallShooter> instance;
    // Whether a dialog is open (firing waits while one is); none: no dialog system, never open.
    // The hook lives in the level's context.
    static std::function<bool()>& isDialogShowing();

    // ---- fields ----
    Ref<Sphere> flyingBall;  // the ball most recently fired
    bool isCannonPointerDown = false;
    bool isReplacing = false;
    bool isExchanging = false;
    bool slomotion = false;  // copied onto every fired ball
    bool istwodiem = false;  // a two-point station is being pressed
    // One postponed operation, run when a refill or a swap ends; a new request overwrites it.
    ApplyUpdate applyUpdate;
    std::optional<Attacks> attacks;
    Type type = Type::Rotate;
    Ref<UIEvent> uiEvent;
    std::array<Slot, 2> slots;  // 0: current ball, 1: next ball
    glm::vec3 currentDirection{0.f, 1.f, 0.f};
    Ref<SkeletonAnimation> skeletonAnimation;
    Ref<GameObject> activeObject;  // the bar limits found at the last shot in a bar mode
    bool isStunning = false;

    // ---- operations ----
    // The level's cannon settings: aiming mode and place; a bar mode gets its slider and loses the
    // round cannon base.
    void SetUp(const Attacks& record);
    // Fills the empty slots, first retyping loaded balls of another type when a type is given; with a
    // number, only slots 0 .. number - 1.
    void SpawnBalls(std::optional<Sphere::Type> type = std::nullopt,
                    std::optional<int> number = std::nullopt);
    // After a shot: the next ball moves up and a new next ball is loaded.
    void ReplaceBall();
    void OnReplaceBallComplete();
    // Replaces waiting balls whose colour has left every chain (special balls and a breaker stay).
    void UpdateBalls();
    // Swaps the current and the next ball (both must be loaded).
    void ExchangeBalls();
    void CreateMultiColors();  // both balls become wild balls
    void CreateBomb();         // the current ball becomes a bomb
    void CreateColor();        // the current ball becomes a colour-changer
    void CreateBanhSet();      // the current ball becomes a breaker
    void OnCannonPointerDown();
    void OnCannonPointerUp();
    // Fires the current ball towards the touch point (Rotate) or straight up from its x (bar modes).
    // Nothing happens without a current ball or while anything else runs (the play state is not
    // normal).
    void Shoot(glm::vec3 touchPoint);
    // Boss fire hit the cannon: a 2 s stun with the hurt animation. Firing goes on.
    void HitByFire(GameObject* fire);
    void StunningDoneCo();

    // ---- reading it (autoplayer, tests) ----
    Sphere* currentBall() const { return slots[0].sphere.get(); }
    Sphere* nextBall() const { return slots[1].sphere.get(); }
    // The object that moves and turns: the shooter's parent (itself without one).
    GameObject* assembly() const;
    // Where a shot leaves from: slot 0's anchor (the assembly without one).
    glm::vec3 muzzlePosition() const;
    // Whether the shooter would fire this frame if the button were held over the field (every input
    // rule but the pointer's own place, and Shoot's own conditions).
    bool CanFire() const;

    // ---- engine hooks ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    glm::vec3 SlotPlace(int slot) const;
    // The special-ball requests share one shape: stored, then run on the next frame unless busy.
    void Request(ApplyUpdate self, Sphere::Type ballType, std::optional<int> number);
    void RunApplyUpdate();
    void AimAt(glm::vec3 touchPoint);
    // Firing rules that do not depend on the pointer.
    bool InputAllowsFiring() const;

    Ref<GameObject> slider_;
    glm::vec2 lastPointer_{0.f};
    bool pointerSeen_ = false;
    // The chain's runs (colour upkeep) and booster balls (the special shots they hand out).
    Subscription runBurst_;
    Subscription boosterBurst_;
};

}  // namespace lumo

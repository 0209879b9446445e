#include "level/FooterBooster.h"

#include "chain/ChainEvents.h"
#include "chain/GameState.h"
#include "chain/Sphere.h"
#include "chain/SphereController.h"
#include "level/BallShooter.h"
#include "level/BoosterNumber.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "level/MonoUtils.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "progress/ProgressSaver.h"
#include "progress/Utils.h"
#include "record/BallBoosterType.h"
#include "services/Sound.h"
#include "ui/Button.h"

namespace lumo {

namespace {

using B = BallBoosterType;

constexpr float kDimmed = 0.45f;

Sphere* CurrentBall() {
    BallShooter* shooter = BallShooter::instance.get();
    return shooter ? shooter->currentBall() : nullptr;
}

// The ball type a booster asks the shooter for; none for the rain and the roll back.
bool AsksFor(int id, Sphere::Type& type) {
    switch (B(id)) {
        case B::Bomb:
            type = Sphere::Type::Bomb;
            return true;
        case B::MultiColor:
            type = Sphere::Type::MultiColor;
            return true;
        case B::Color:
            type = Sphere::Type::Color;
            return true;
        default:
            return false;
    }
}

bool DialogShowing() {
    LevelContext* context = LevelContext::Current();
    return context && context->isDialogShowing && context->isDialogShowing();
}

}  // namespace

Input::Key FooterBooster::KeyFor(int boosterId) {
    static constexpr Input::Key kKeys[BOOSTERS] = {Input::Key::Num1, Input::Key::Num2, Input::Key::Num3,
                                                   Input::Key::Num4, Input::Key::Num5};
    return kKeys[boosterId >= 0 && boosterId < BOOSTERS ? boosterId : 0];
}

int FooterBooster::Id() const {
    // The badge names the stock the button spends.
    if (BoosterNumber* n = boosterNumber.get()) return n->boosterID;
    return boosterID;
}

bool FooterBooster::Refused(int id) const {
    if (id < 0 || id >= BOOSTERS) return true;
    switch (B(id)) {
        case B::Rain: {
            MonoUtils* registry = MonoUtils::instance.get();
            return !registry || registry->numDroppingBomb != 0;
        }
        case B::Backward:
            return !GameState::IsNormal();
        default:
            break;
    }
    BallShooter* shooter = BallShooter::instance.get();
    if (!shooter) return true;
    Sphere::Type type{};
    AsksFor(id, type);
    Sphere* current = shooter->currentBall();
    if (current && current->type == type) return true;
    // Asked for and not yet made (the shooter makes it on the next frame, or after a swap).
    Sphere* asked = requestedOn_.get();
    return asked && asked == current && asked->type != type;
}

FooterBooster::Outcome FooterBooster::Check() const {
    MainController* mc = MainController::instance.get();
    if (mc && mc->status == MainController::Status::Completed) return Outcome::Ignored;
    // The badge names the stock the button spends.
    const BoosterNumber* badge = boosterNumber.get();
    const int id = badge ? badge->boosterID : boosterID;
    // A booster that could not be used now is not worth a trip to the shop either.
    if (Refused(id)) return Outcome::Refused;
    const int stock = badge ? badge->stock() : BoosterNumber::Usable(Korvane::Utils::GetBoosterNumber(id));
    if (stock < 1) return Outcome::ShopAsked;
    return Outcome::Used;
}

FooterBooster::Outcome FooterBooster::OnClick() {
    // The look goes by the stock the badge last read; what is spent goes by the store now.
    if (BoosterNumber* badge = boosterNumber.get()) badge->UpdateUI();
    const Outcome outcome = Check();
    if (outcome == Outcome::ShopAsked && onShopAsked) onShopAsked(Id());
    if (outcome == Outcome::Used) Apply();
    ShowLook();
    return outcome;
}

void FooterBooster::Apply() {
    const int id = Id();
    Korvane::Utils::ChangeBoosterNumber(id, -1);
    // Spent is spent: the stock goes to disk now, not at the level's end.
    ProgressSaver::Save();
    BallShooter* shooter = BallShooter::instance.get();
    switch (B(id)) {
        case B::Rain:
            if (MonoUtils* registry = MonoUtils::instance.get())
                registry->StartCoroutine(registry->RainBomb());
            break;
        case B::Bomb:
            requestedOn_ = CurrentBall();
            shooter->CreateBomb();
            break;
        case B::MultiColor:
            requestedOn_ = CurrentBall();
            shooter->CreateMultiColors();
            break;
        case B::Color:
            requestedOn_ = CurrentBall();
            shooter->CreateColor();
            break;
        case B::Backward:
            SphereController::Backward();
            break;
    }
    if (ChainEvents* events = ChainContext::Events()) events->boosterUsed.Raise({id});
}

void FooterBooster::Start() {
    if (!button) button = gameObject()->GetComponent<Button>();
    if (UiImage* image = icon.get()) iconColor_ = image->color;
    if (Button* b = button.get()) {
        Ref<FooterBooster> self(this);
        b->AddListener([self] {
            if (FooterBooster* me = self.get()) me->Press();
        });
    }
    ShowLook();
}

void FooterBooster::Press() {
    Sound::PlayButton();
    OnClick();
}

void FooterBooster::Update() {
    // The key stands for a click: none reaches the button while a dialog is open.
    const int id = Id();
    if (id >= 0 && id < BOOSTERS && Engine::HasCurrent() &&
        Engine::Current().input().GetKeyDown(KeyFor(id)) && !DialogShowing())
        Press();
    ShowLook();
}

void FooterBooster::ShowLook() {
    const Outcome now = Check();
    const bool dim = now == Outcome::Refused || now == Outcome::Ignored;
    if (lookShown_ && dim == dimmed_) return;
    lookShown_ = true;
    dimmed_ = dim;
    if (UiImage* image = icon.get()) {
        Color c = iconColor_;
        if (dim) c = Color{c.r * kDimmed, c.g * kDimmed, c.b * kDimmed, c.a * 0.8f};
        image->color = c;
    }
}

}  // namespace lumo

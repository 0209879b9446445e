/*
 * Shows a charge shared through MainController and spends it on a press. Clicks and the U key both
 * go through Press to Onclick, which makes all its checks before it changes anything. Update calls
 * ShowCharge each frame, so charge gained elsewhere shows without a notice.
 */
#include "level/UltiMate.h"

#include <algorithm>

#include "chain/ChainContext.h"
#include "level/BallShooter.h"
#include "level/LevelContext.h"
#include "level/MainController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/UiImage.h"
#include "services/Sound.h"
#include "ui/Button.h"

namespace lumo {

SceneSingleton<UltiMate> UltiMate::instance;

void UltiMate::Awake() {
    instance.Set(this);
}

void UltiMate::OnDestroy() {
    instance.Clear(this);
}

void UltiMate::Start() {
    max = MAX_CHARGE;
    if (!button) button = gameObject()->GetComponent<Button>();
    if (Button* b = button.get()) {
        // The listener may be called after this component has gone, so it holds a Ref and tests
        // it.
        Ref<UltiMate> self(this);
        b->AddListener([self] {
            if (UltiMate* me = self.get()) me->Press();
        });
    }
    ShowCharge();
}

float UltiMate::Fill() const {
    // With a max of 800, a charge of 200 gives 0.25 and 1000 is held at 1. A max of 0 or less
    // reads as full and avoids the division.
    return max > 0 ? std::clamp(float(MainController::a) / max, 0.f, 1.f) : 1.f;
}

bool UltiMate::Charged() const {
    return float(MainController::a) >= max;
}

bool UltiMate::Onclick() {
    if (!Charged()) return false;
    // A charge spent after the level's end would be lost for nothing; it waits for the next level.
    MainController* mc = MainController::instance.get();
    if (mc && mc->status == MainController::Status::Completed) return false;
    BallShooter* shooter = BallShooter::instance.get();
    if (!shooter) return false;
    // The charge is emptied only once the shooter is known to exist, so a refused press costs
    // nothing.
    MainController::a = 0;
    shooter->CreateBanhSet();
    if (ChainEvents* events = ChainContext::Events()) events->boosterUsed.Raise({BOOSTER_ID});
    ShowCharge();
    return true;
}

void UltiMate::Press() {
    Sound::PlayButton();
    Onclick();
}

void UltiMate::Update() {
    if (Engine::HasCurrent() && Engine::Current().input().GetKeyDown(Input::Key::U)) {
        LevelContext* context = LevelContext::Current();
        // The key stands for a click: none reaches the button while a dialog is open.
        if (!(context && context->isDialogShowing && context->isDialogShowing())) Press();
    }
    ShowCharge();
}

void UltiMate::ShowCharge() {
    const float fill = Fill();
    // Skips the image and glow when nothing changed. shownFill_ starts at -1, outside Fill's
    // range, so the first call gets through.
    if (fill == shownFill_) return;
    shownFill_ = fill;
    if (UiImage* image = ultimate.get()) image->fillAmount = fill;
    if (GameObject* g = glow.get()) g->SetActive(fill >= 1.f);
}

}  // namespace lumo

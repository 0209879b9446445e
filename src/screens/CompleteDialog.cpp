/*
 * Presents the result of a level and turns the player's choice into the next scene. Open fills in
 * the result and sets the look before the controller shows the dialog; Start then launches the
 * star and score coroutines, which run side by side, and wires the buttons. Next and replay go
 * through the level's controller, while the map button loads its scene directly. The advertising
 * count is static, so it carries over from one dialog to the next.
 */
#include "screens/CompleteDialog.h"

#include <algorithm>

#include "level/MainController.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "screens/DialogController.h"
#include "services/Sound.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "ui/UiMotion.h"
#include "util/CUtils.h"

namespace lumo {

int CompleteDialog::adsadmob = 1;
std::function<void()> CompleteDialog::showInterstitial;

namespace {

void SetActive(const Ref<GameObject>& o, bool active) {
    if (GameObject* g = o.get()) g->SetActive(active);
}

}  // namespace

// The division rounds down: 5200 gives steps of 100, but 30 would give 0. The floor of 1 keeps
// ScoreAnimation from looping without end on such small scores.
int CompleteDialog::ScoreStep(int total) {
    return std::max(1, total / SCORE_STEPS);
}

std::string CompleteDialog::StarTrigger(int n) {
    if (n <= 0) return "";
    if (n == 1) return "one";
    if (n == 2) return "two";
    return "three";
}

void CompleteDialog::ShowEnd() {
    for (const Ref<GameObject>& s : stars) SetActive(s, false);
    SetActive(complete, isWin);
    SetActive(fail, !isWin);
    // Going on needs a won level with a next one; replay and the map are always there.
    const MainController* mc = MainController::instance.get();
    if (Button* b = nextButton.get()) b->gameObject()->SetActive(isWin && mc && mc->NextLevel() > 0);
}

void CompleteDialog::Start() {
    Dialog::Start();
    ShowEnd();
    if (isWin) StartCoroutine(StarAnimation());
    StartCoroutine(ScoreAnimation());
    // The listeners hold a Ref instead of a bare pointer, so a click that comes after the dialog
    // is gone does nothing.
    Ref<CompleteDialog> self(this);
    auto on = [self](const Ref<Button>& button, void (CompleteDialog::*click)()) {
        if (Button* b = button.get())
            b->AddListener([self, click] {
                if (self) (self.get()->*click)();
            });
    };
    on(nextButton, &CompleteDialog::NextClick);
    on(replayButton, &CompleteDialog::ReplayClick);
    on(mapButton, &CompleteDialog::MapClick);

    adsadmob += 1;
    // The count goes from 1 to 2 on the first dialog and to 3 on the second, which calls the hook
    // and starts again at 1.
    if (adsadmob >= ADS_EVERY) {
        if (showInterstitial) showInterstitial();
        adsadmob = 1;
    }
}

Co CompleteDialog::StarAnimation() {
    co_await WaitUnscaled(STARS_DELAY);
    const std::string trigger = StarTrigger(numStars);
    if (trigger.empty()) co_return;
    if (Animator* a = starsAnim.get()) a->SetTrigger(trigger);
    // Counts of zero or less have already left through the empty trigger, so the cast to size_t
    // gets no negative number.
    const size_t shown = std::min(stars.size(), size_t(std::min(numStars, 3)));
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) co_await WaitUnscaled(STAR_INTERVAL);
        if (GameObject* star = stars[i].get()) {
            star->SetActive(true);
            UiMotion::PopIn(star, 0.35f, 1.8f);
        }
        Sound::Play(Sound::Others::StarLevel, 0.5f);
    }
}

Co CompleteDialog::ScoreAnimation() {
    co_await WaitUnscaled(SCORE_DELAY);
    const int step = ScoreStep(score);
    int shown = 0;
    while (shown < score) {
        // The clamp lands the count on the exact score: 5250 goes up by 100 to 5200, then to 5250.
        // A score of 0 skips the loop and leaves the text as it was.
        shown = std::min(shown + step, score);
        if (Text* t = scoreText.get()) t->text = std::to_string(shown);
        co_await WaitUnscaled(SCORE_TICK);
    }
    if (Animator* a = scoreAnim.get()) a->SetTrigger("animate");
    if (Text* t = scoreText.get()) UiMotion::PopIn(t->gameObject(), 0.3f, 1.3f);
}

// A second press while the fade runs changes nothing: the scene change refuses it.
void CompleteDialog::NextClick() {
    Sound::PlayButton();
    if (MainController* mc = MainController::instance.get()) mc->GoOn();
}

void CompleteDialog::ReplayClick() {
    Sound::PlayButton();
    if (MainController* mc = MainController::instance.get())
        mc->Retry();
    else
        CUtils::ReloadScene();
}

void CompleteDialog::MapClick() {
    Sound::PlayButton();
    CUtils::LoadScene(mapScene);
}

// The result must be in place before ShowDialog, because Start chooses its animations from it. A
// template that made some other class of dialog is destroyed again, and the caller gets nullptr.
CompleteDialog* CompleteDialog::Open(bool won, int stars, int total) {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) return nullptr;
    Dialog* copy = dialogs->GetDialog(DialogType::Complete);
    auto* dialog = dynamic_cast<CompleteDialog*>(copy);
    if (!dialog) {
        if (copy) copy->gameObject()->scene()->Destroy(copy->gameObject());
        return nullptr;
    }
    dialog->numStars = stars;
    dialog->score = total;
    dialog->isWin = won;
    // Its look is right from the frame it appears in, before it starts.
    dialog->ShowEnd();
    dialogs->ShowDialog(dialog, DialogShow::REPLACE_CURRENT);
    return dialog;
}

}  // namespace lumo

#include "screens/LevelButton.h"

#include "platform/Transform.h"
#include "progress/LevelController.h"
#include "screens/CButton.h"
#include "services/Sound.h"
#include "ui/Button.h"
#include "ui/Text.h"
#include "util/CUtils.h"

namespace lumo {

void LevelButton::Start() {
    if (Text* t = levelText.get()) t->text = std::to_string(level);
    const bool locked = IsLocked();
    if (CButton* c = look.get()) c->SetActiveSprite(!locked);
    if (Button* b = button.get()) {
        b->interactable = !locked;
        Ref<LevelButton> self(this);
        b->AddListener([self] {
            if (self) self->OnClick();
        });
    }
    const int n = level < unlockLevel ? LevelController::GetNumStar(level, 1) : 0;
    if (GameObject* s = stars.get()) s->SetActive(level < unlockLevel);
    const Ref<GameObject>* shown[] = {&star1, &star2, &star3};
    for (int i = 0; i < 3; ++i)
        if (GameObject* star = shown[i]->get()) star->SetActive(n >= 1 && n <= 3 && i < n);
    if (IsNextToPlay() && starEffect) {
        // In front of the button (one unit towards the viewer), moving with it.
        const glm::vec3 at = transform().position() - glm::vec3(0.f, 0.f, 1.f);
        effect_ = Instantiate(starEffect, at, glm::quat(1.f, 0.f, 0.f, 0.f), gameObject());
    }
}

int LevelButton::shownStars() const {
    int n = 0;
    for (const Ref<GameObject>* s : {&star1, &star2, &star3})
        if (GameObject* star = s->get(); star && star->activeSelf()) ++n;
    const GameObject* box = stars.get();
    return box && box->activeSelf() ? n : 0;
}

void LevelButton::OnClick() {
    if (IsLocked() || level < 1) return;
    Sound::PlayButton();
    // Only a press whose scene change is taken selects its level: of two presses in one frame the
    // first one stands.
    if (CUtils::LoadScene(sceneName, false)) LevelController::SetCurrentLevel(level);
}

}  // namespace lumo

/*
 * Runs the map scene: Awake hands the unlock mark to the buttons, fits the content and scrolls,
 * and Start may then open the rate dialog. LateUpdate refits the content once the viewport's size
 * differs from fittedView_. FitToView compares the scroll with focusOffset_ to tell whether it has
 * moved since ScrollToNextLevel last set it, and so picks which place to keep.
 */
#include "screens/MapController.h"

#include <algorithm>

#include "platform/UiElement.h"
#include "progress/LevelController.h"
#include "progress/Utils.h"
#include "screens/DialogController.h"
#include "screens/LevelButton.h"
#include "services/StorePage.h"
#include "ui/ScrollView.h"
#include "util/CUtils.h"

namespace lumo {

void MapController::Awake() {
    BaseController::Awake();
    unlockLevel = LevelController::GetUnlockLevel();
    for (const Ref<LevelButton>& b : levelButtons)
        if (LevelButton* button = b.get()) button->unlockLevel = unlockLevel;
    FitToView();
    // Comes after the fit, because the offset is clamped to the content height set there.
    ScrollToNextLevel();
}

void MapController::Start() {
    BaseController::Start();
    DialogController* dialogs = DialogController::instance.get();
    if (dialogs && StorePage::CanRate() &&
        ShouldOfferRate(unlockLevel, StorePage::IsRated(), Korvane::Utils::GetAskRateTime(),
                        CUtils::GetCurrentTime()))
        dialogs->ShowDialog(DialogType::Rate, DialogShow::REPLACE_CURRENT);
}

void MapController::LateUpdate() {
    // The view's refiner follows the window in the update; the content follows the view here.
    const ScrollView* view = scrollView.get();
    const UiElement* viewport = view ? view->element() : nullptr;
    if (viewport && viewport->size != fittedView_) FitToView();
}

void MapController::OpenShop() {
    DialogController* dialogs = DialogController::instance.get();
    if (!dialogs) return;
    // The shop dialog opens on its first tab by itself.
    if (Dialog* shop = dialogs->GetDialog(DialogType::Shop))
        dialogs->ShowDialog(shop, DialogShow::REPLACE_CURRENT);
}

int MapController::FocusIndex(int level, int buttonCount) {
    if (buttonCount <= 0) return -1;
    // Level 1 gives index 0; level 120 on a map of 100 buttons gives 99.
    return std::clamp(level - 1, 0, buttonCount - 1);
}

float MapController::FocusOffset(float buttonTop, float contentHeight, float viewHeight) {
    const float range = std::max(contentHeight - viewHeight, 0.f);
    // With a view of 1000 and content of 5000, a button at 3000 gives 3000 - 700 = 2300, while one
    // at 4900 gives 4200, held to 4000.
    return std::clamp(buttonTop - (1.f - FOCUS_HEIGHT) * viewHeight, 0.f, range);
}

bool MapController::IsRateLevel(int level) {
    // True for 6, 10, 15, 20 and so on; 5 is below the first mark.
    return level == FIRST_RATE_LEVEL || (level > FIRST_RATE_LEVEL && level % RATE_LEVEL_STEP == 0);
}

bool MapController::ShouldOfferRate(int level, bool rated, double askRateTime, double now) {
    return !rated && IsRateLevel(level) && now - askRateTime > RATE_ASK_INTERVAL;
}

void MapController::ScrollToNextLevel() {
    ScrollView* view = scrollView.get();
    const int i = FocusIndex(unlockLevel, int(levelButtons.size()));
    if (!view || i < 0) return;
    const LevelButton* button = levelButtons[size_t(i)].get();
    const UiElement* item = button ? button->gameObject()->GetComponent<UiElement>() : nullptr;
    const UiElement* content = view->content.get();
    const UiElement* viewport = view->element();
    if (!item || !content || !viewport) return;
    // The button's centre below the content's top edge, whichever edge it hangs from.
    const float top = item->position.y + item->anchor.y * content->size.y;
    view->SetScrollOffset({0.f, FocusOffset(top, content->size.y, viewport->size.y)});
    // Read back from the view rather than computed, since FitToView tests it for exact equality.
    focusOffset_ = view->scrollOffset().y;
}

void MapController::FitToView() {
    ScrollView* view = scrollView.get();
    UiElement* content = view ? view->content.get() : nullptr;
    const UiElement* viewport = view ? view->element() : nullptr;
    if (!content || !viewport) return;
    const bool focused = view->scrollOffset().y == focusOffset_;
    // How far the middle of the view is above the content's bottom edge, which holds the map.
    const float middle = content->size.y - view->scrollOffset().y - fittedView_.y / 2;
    // The old size and scroll had to be read before this. If the view grows from 1000 to 1200 over
    // content of 5000 scrolled to 2000, middle is 2500 and the new offset 1900.
    content->size = {viewport->size.x, std::max(pathHeight, viewport->size.y)};
    fittedView_ = viewport->size;
    if (focused)
        ScrollToNextLevel();
    else
        view->SetScrollOffset({0.f, content->size.y - middle - viewport->size.y / 2});
}

}  // namespace lumo

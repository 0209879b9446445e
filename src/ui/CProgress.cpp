#include "ui/CProgress.h"

#include <algorithm>

namespace lumo {

void CProgress::Start() {
    if (UiImage* fill = rectransform.get()) {
        maxWidth = fill->size.x;
        fill->fillMethod = UiImage::FillMethod::Horizontal;
    }
    reachTargets.assign(targetsPercent.size(), false);
    current_ = 0.f;
    Redraw();
}

void CProgress::SetCurrent(float value) {
    current_ = value;
    Redraw();
}

int CProgress::GetReachedTarget() const {
    return int(std::count(reachTargets.begin(), reachTargets.end(), true));
}

void CProgress::OnReachTarget(int index) {
    if (index < 0 || size_t(index) >= stars.size()) return;
    if (GameObject* star = stars[size_t(index)].get()) star->SetActive(true);
}

void CProgress::Redraw() {
    if (maxProgress == 0.f) return;
    float fraction = current_ / maxProgress;
    fraction = fraction >= 0.f ? std::min(fraction, 1.f) : 0.f;  // NaN reads as empty
    // The fill element keeps its size and shows the reached part of its picture.
    if (UiImage* fill = rectransform.get()) fill->fillAmount = fraction;
    // A score set before Start still finds one latch per threshold.
    if (reachTargets.size() < targetsPercent.size()) reachTargets.resize(targetsPercent.size(), false);
    for (size_t i = 0; i < targetsPercent.size(); ++i) {
        if (reachTargets[i] || fraction < targetsPercent[i]) continue;
        OnReachTarget(int(i));
        reachTargets[i] = true;
    }
}

}  // namespace lumo

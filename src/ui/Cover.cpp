/*
 * Shows, hides and widens the bars around the layout area from the margins left at each camera
 * fit.
 */
#include "ui/Cover.h"

#include "platform/GameObject.h"
#include "ui/UICamera.h"

namespace lumo {

namespace {
void Show(UiElement* bar, bool on) {
    if (bar) bar->gameObject()->SetActive(on);
}
}  // namespace

void Cover::Refit(const UICamera& camera) {
    // camera.width is a half extent, hence 200 pixels per unit: virtualWidth 2160 and width 5.4
    // leave (2160 - 1080) / 2 = 540 a side.
    const float m = (camera.virtualWidth - 200 * camera.width) / 2;
    const float n = (camera.virtualHeight - 200 * camera.height) / 2;
    Show(left.get(), m > MARGIN_EPSILON);
    Show(right.get(), m > MARGIN_EPSILON);
    Show(below.get(), n > MARGIN_EPSILON);
    Show(above.get(), n > ABOVE_MARGIN);
    float w = m;
    if (left && left->size.x >= m) w = camera.landscape ? WIDE_BAR_LANDSCAPE : WIDE_BAR_PORTRAIT;
    if (left) left->size.x = w;
    if (right) right->size.x = w;
}

}  // namespace lumo

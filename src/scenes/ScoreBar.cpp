/*
 * Builds the score bar's object tree and returns the CProgress wired to it. A track holds a fill
 * that starts empty and, for each threshold, an unlit star with a hidden lit one over it. The
 * thresholds and the lit stars are handed to the CProgress as two parallel lists; nothing here
 * moves the fill or lights a star afterwards.
 */
#include "scenes/ScoreBar.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"
#include "platform/UiImage.h"
#include "ui/CProgress.h"

namespace lumo {

namespace {
constexpr float kTop = 100.f;  // just under the score, inside the strip the tracks keep clear
constexpr float kWidth = 560.f, kHeight = 14.f, kBorder = 3.f;
constexpr int kSortOrder = 50;
constexpr float kStarSize = 34.f;
const Color kTrack{0.05f, 0.06f, 0.1f, 0.75f};
const Color kFill{1.f, 0.72f, 0.2f, 1.f};
const Color kStarOff{0.45f, 0.47f, 0.55f, 0.8f};
const Color kStarOn{1.f, 0.86f, 0.3f, 1.f};

GameObject* Star(Scene& scene, GameObject* parent, float x, Color color, int order) {
    GameObject* o = scene.Create("Star", parent);
    auto* box = o->AddComponent<UiElement>();
    box->anchor = {0.f, 0.5f};
    box->position = {x, 0.f};
    box->size = {kStarSize, kStarSize};
    box->raycastTarget = false;
    box->sortOrder = order;
    auto* label = o->AddComponent<TextLabel>("\u2605", kStarSize, color);
    label->bold = true;
    return o;
}
}  // namespace

CProgress* ScoreBar::Create(Scene& scene) {
    GameObject* frame = scene.Create("ScoreBar");
    auto* back = frame->AddComponent<UiImage>();
    back->anchor = {0.5f, 0.f};
    back->pivot = {0.5f, 0.f};
    back->position = {0.f, kTop};
    back->size = {kWidth + 2 * kBorder, kHeight + 2 * kBorder};
    back->color = kTrack;
    back->raycastTarget = false;
    back->sortOrder = kSortOrder;

    GameObject* fillObject = scene.Create("Fill", frame);
    auto* fill = fillObject->AddComponent<UiImage>();
    fill->size = {kWidth, kHeight};
    fill->color = kFill;
    fill->fillAmount = 0.f;
    fill->raycastTarget = false;
    fill->sortOrder = kSortOrder + 1;

    auto* bar = frame->AddComponent<CProgress>();
    bar->rectransform = fill;
    for (float t : THRESHOLDS) {
        // Counted from the track's left edge, where the star is anchored, so the border is added
        // first: threshold 0.3 gives 3 + 0.3 * 560 = 171.
        const float x = kBorder + t * kWidth;
        Star(scene, frame, x, kStarOff, kSortOrder + 2);
        // One sort order above its unlit twin at the same spot, so activating it is enough to
        // cover the grey star.
        GameObject* lit = Star(scene, frame, x, kStarOn, kSortOrder + 3);
        lit->SetActive(false);
        // Both lists grow together: the same index must stay one threshold and its lit star.
        bar->targetsPercent.push_back(t);
        bar->stars.push_back(lit);
    }
    return bar;
}

}  // namespace lumo

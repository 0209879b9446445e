#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/UiImage.h"

namespace lumo {

// The score bar of one level: a fill that grows with the score and one star per threshold. A
// threshold, once reached, stays reached for the rest of the level, so a star never goes out.
class CProgress : public Component {
public:
    // Fractions of the full bar, increasing, in (0, 1]; one per star.
    std::vector<float> targetsPercent;
    // The score of a full bar; the level controller sets the level's target score.
    float maxProgress = 1000.f;
    // Shown when their threshold is reached (stars[i] for targetsPercent[i]); missing ones are skipped.
    std::vector<Ref<GameObject>> stars;
    // The bar's fill element (a horizontal fill) and its full width, taken at start.
    Ref<UiImage> rectransform;
    float maxWidth = 0.f;

    std::vector<bool> reachTargets;

    float Current() const { return current_; }
    void SetCurrent(float value);
    // How many thresholds have been reached.
    int GetReachedTarget() const;
    void OnReachTarget(int index);

    void Start() override;

private:
    void Redraw();
    float current_ = 0.f;
};

}  // namespace lumo

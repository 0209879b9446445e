#pragma once
#include <vector>

#include "platform/Component.h"

namespace lumo {

// A one-shot effect: grows from startScale to endScale (easing out) while its sprites fade out
// over the last part of its life, then removes its object. The fade reads each sprite's alpha at
// start, so a tinted effect keeps its tint.
class EffectFader : public Component {
public:
    EffectFader() = default;
    EffectFader(float lifeSeconds, float fromScale, float toScale, float fadeFromFraction = 0.3f)
        : life(lifeSeconds), startScale(fromScale), endScale(toScale), fadeFrom(fadeFromFraction) {}

    float life = 0.5f;
    float startScale = 0.6f;
    float endScale = 1.3f;
    // Fraction of the life after which the fade begins.
    float fadeFrom = 0.3f;

    // Elapsed fraction of the life, 0..1.
    float progress() const;

    void Start() override;
    void Update() override;

private:
    void Apply();
    float elapsed_ = 0;
    float baseScale_ = 1;
    std::vector<float> baseAlpha_;
};

}  // namespace lumo

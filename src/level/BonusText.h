#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

class TextLabel;

// The "+N" that floats up where a bonus starts. When it starts it finds its child texts and writes
// `text` into the first; the level controller fades it (SetAlpha) while its own rise plays, and it
// removes itself when the rise is over.
class BonusText : public Component {
public:
    static constexpr float RISE = 0.6f;     // world units
    static constexpr float LIFETIME = 1.f;  // seconds: the length of its own animation

    std::vector<Ref<TextLabel>> textMeshs;
    std::string text;

    void Start() override;
    // The alpha of its first two texts.
    void SetAlpha(float alpha);
    // The end of its own animation.
    void OnAnimationComplete();
};

}  // namespace lumo

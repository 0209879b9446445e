#pragma once
#include <string>
#include <vector>

#include "level/ComplimentType.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sprite.h"

namespace lumo {

class Animator;
class SpriteRenderer;

// The compliment banner over the field. Its animator rests in "Idle" (banner hidden); the "show"
// trigger plays the banner once (pop in, hold, fade out) and comes back to "Idle". A banner asked
// for while one plays is dropped.
class Compliment : public Component {
public:
    static inline const std::string IDLE = "Idle";
    static inline const std::string SHOW_STATE = "Show";
    static inline const std::string SHOW_TRIGGER = "show";
    static constexpr float POP_SECONDS = 0.25f;
    static constexpr float HOLD_SECONDS = 0.75f;
    static constexpr float FADE_SECONDS = 0.3f;
    static constexpr float SHOW_SECONDS = POP_SECONDS + HOLD_SECONDS + FADE_SECONDS;

    Ref<Animator> anim;
    Ref<SpriteRenderer> sRenderer;
    std::vector<SpritePtr> sprites;  // by ComplimentType

    // Gives the animator its two states when it has none (a scene may bring its own).
    void Start() override;
    // Shows the banner of `type` when the animator is idle; false when it was dropped.
    bool DoTask(ComplimentType type);
    // The banner's look follows the animation.
    void LateUpdate() override;

private:
    void Prepare();
    void Look();
};

}  // namespace lumo

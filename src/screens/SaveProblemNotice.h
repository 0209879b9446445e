#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace lumo {

// In the level scene: when progress cannot be saved (a refused save, a read-only store), a short
// line near the bottom of the screen says so for SECONDS, once for each stretch of trouble. Play
// never stops for it. Until the toasts exist this is the game's only word to the player about it.
class SaveProblemNotice : public Component {
public:
    static constexpr float SECONDS = 4.f;
    // The line's key in the text tables.
    static constexpr const char* TEXT_KEY = "save_problem.notice";

    void Update() override;

    // The banner while it is up.
    GameObject* banner() const { return banner_.get(); }
    // How often it has been shown in this scene.
    int shown() const { return shown_; }

private:
    Ref<GameObject> banner_;
    int shown_ = 0;
};

}  // namespace lumo

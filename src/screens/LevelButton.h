#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"

namespace lumo {

class Button;
class CButton;
class Text;

// One level on the map. It sets itself up when it first comes into view (a map of hundreds of
// levels reads the stars of the few on screen, not all of them): its number, the locked look past
// the unlock mark, the best stars of a level already won, and the highlight on the next level to
// play. Every tenth level is a milestone and gets no highlight. A click selects its level and
// starts it at once (the level scene reads the selection as it starts); a locked one does nothing.
class LevelButton : public Component {
public:
    // Set by the map before the button starts.
    int level = 0;
    int unlockLevel = 1;
    // The scene a click starts.
    std::string sceneName;

    Ref<GameObject> stars;  // shown for won levels
    Ref<GameObject> star1, star2, star3;
    PrefabPtr starEffect;
    Ref<Text> levelText;
    Ref<CButton> look;
    Ref<Button> button;

    void Start() override;
    void OnClick();

    bool IsLocked() const { return level > unlockLevel; }
    bool IsNextToPlay() const { return level == unlockLevel && level % 10 != 0; }
    // The highlight made at start-up, when this is the next level to play.
    GameObject* effect() const { return effect_.get(); }
    // How many stars the button shows.
    int shownStars() const;

private:
    Ref<GameObject> effect_;
};

}  // namespace lumo

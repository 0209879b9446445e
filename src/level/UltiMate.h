#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneSingleton.h"

namespace lumo {

class Button;
class GameObject;
class UiImage;

// The ultimate button. Its ring fills with the charge exploding runs build up (MainController::a,
// kept from level to level); once the charge reaches `max` a press (a click, or the U key) empties it
// and the shooter's current ball becomes a breaker. Before that, or once the level has ended, a press
// does nothing. A full charge shows a glow.
class UltiMate : public Component {
public:
    static constexpr float MAX_CHARGE = 800.f;
    // The booster number the level is told when the ultimate fires (after the five footer boosters).
    static constexpr int BOOSTER_ID = 5;

    static SceneSingleton<UltiMate> instance;

    float max = MAX_CHARGE;  // set when the button starts
    Ref<UiImage> ultimate;   // the fill that shows the charge
    Ref<GameObject> glow;    // shown while the charge is full
    Ref<Button> button;      // the one on the same object when left unset

    // True when the ultimate fired.
    bool Onclick();
    float Fill() const;
    bool Charged() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A click or the key: the button's sound, then Onclick.
    void Press();
    void ShowCharge();
    float shownFill_ = -1.f;
};

}  // namespace lumo

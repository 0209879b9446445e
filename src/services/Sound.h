#pragma once
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

// Plays the game's short effects from two clip tables, on the persistent service object. Every
// operation is static and acts on `instance`; with no instance it does nothing, so game code can
// call it anywhere (tests without audio objects included). Obeys the stored "sound_enabled".
class Sound : public Component {
public:
    enum class Button : int { Default = 0 };
    enum class Others : int {
        Shoot = 0,
        Hit = 1,
        Explosion = 2,
        Match = 3,
        FireBall = 4,
        MoveBack = 5,
        Pause = 6,
        Win = 7,
        Fail = 8,
        ChangeColor = 9,
        Warming = 10,
        Text1 = 11,
        Text2 = 12,
        Text3 = 13,
        Text4 = 14,
        Boss1 = 15,
        Boss2 = 16,
        Boss2_hit = 17,
        Boss3 = 18,
        StarLevel = 19,
        BallHidden = 20,
        Bang = 21,
        Boss2_win = 22,
        Boss2_Move = 23,
        Boss2_Het = 24,
        // Ours: a field item appears, and a shot takes one.
        ItemShow = 25,
        ItemTake = 26,
    };
    static constexpr int kOthersCount = 27;
    static constexpr int kButtonCount = 1;
    static const char* Name(Others type);
    static const char* Name(Button type);

    static Ref<Sound> instance;

    // Made in Awake when not set before: the effects source, and a second one kept for looping
    // sounds (the game's effects do not use it).
    Ref<AudioSource> audioSource;
    Ref<AudioSource> loopAudioSource;
    // Filled from the clip library in Awake when left empty.
    std::vector<AudioClipPtr> buttonClips;
    std::vector<AudioClipPtr> otherClips;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    static void SetEnabled(bool enabled);
    static void UpdateSetting();
    static void PlayButton(Button type = Button::Default);
    static void Play(Others type, float volume);
    // Play at a pitch that climbs with the combo (1: as recorded), so chain reactions rise.
    static void PlayCombo(Others type, float volume, int combo);
    static float ComboPitch(int combo);

    void Awake() override;
    void OnDestroy() override;

private:
    void PlayOther(Others type, float volume, float pitch);
};

}  // namespace lumo

#pragma once
#include <cstdint>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Co.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace lumo {

// Plays one background track at a time on the persistent service object, with a short stepped
// fade when the track changes. Every operation is static and acts on `instance` (none: nothing
// happens). Obeys the stored "music_enabled".
class Music : public Component {
public:
    enum class Type : int { None = 0, Home = 1, Main1 = 2, Main2 = 3, Main3 = 4 };
    static constexpr int kTypeCount = 5;
    static const char* Name(Type type);

    static Ref<Music> instance;

    // Made in Awake when not set before (looping, on the music channel).
    Ref<AudioSource> audioSource;
    // Indexed by Type; filled from the clip library in Awake when left empty (None has no clip).
    std::vector<AudioClipPtr> musicClips;
    Type currentType = Type::None;

    static bool IsEnabled();
    static bool IsMuted() { return !IsEnabled(); }
    static void SetEnabled(bool enabled, bool updateMusic);
    static void UpdateSetting();
    static void Play(Type type);
    static void Play();
    static void Stop();
    static void PlayNewMusic(Type type);
    // True while a track change is fading out the old track.
    static bool IsChanging();

    void Awake() override;
    void OnDestroy() override;

private:
    Co PlayNewMusicCo(Type type);

    uint64_t change_ = 0;
    Type changeTarget_ = Type::None;
};

}  // namespace lumo

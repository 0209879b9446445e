/*
 * Hands out shared audio clips, one cached slot for each enum value. A request checks the range,
 * creates a deferred clip in an empty slot with its name and frame count, and returns the slot.
 * The samples come later, from the synth call stored in the clip.
 */
#include "services/ClipLibrary.h"

#include <array>
#include <cmath>
#include <string>

#include "services/EffectSynth.h"
#include "services/MusicSynth.h"
#include "services/SoundSynth.h"

namespace lumo {

namespace {
// Rounds to the nearest frame, as a float product can land just under a whole number and a plain
// cast would drop a frame. The seconds must not be negative, since the result is unsigned.
size_t Frames(float seconds) {
    return size_t(std::lround(seconds * SoundSynth::kRate));
}
}  // namespace

AudioClipPtr ClipLibrary::Effect(Sound::Others type) {
    static std::array<AudioClipPtr, Sound::kOthersCount> clips;
    int i = int(type);
    if (i < 0 || i >= Sound::kOthersCount) return nullptr;
    // The lambda keeps the type by value because it runs after this call has returned.
    if (!clips[i])
        clips[i] = AudioClip::Deferred(Sound::Name(type), Frames(EffectSynth::Seconds(type)),
                                       SoundSynth::kRate, [type] { return EffectSynth::Make(type); });
    return clips[i];
}

AudioClipPtr ClipLibrary::Button(Sound::Button type) {
    static std::array<AudioClipPtr, Sound::kButtonCount> clips;
    int i = int(type);
    if (i < 0 || i >= Sound::kButtonCount) return nullptr;
    // The prefix keeps a button's clip name apart from an effect's.
    if (!clips[i])
        clips[i] = AudioClip::Deferred(std::string("Button") + Sound::Name(type),
                                       Frames(EffectSynth::ButtonSeconds(type)), SoundSynth::kRate,
                                       [type] { return EffectSynth::MakeButton(type); });
    return clips[i];
}

AudioClipPtr ClipLibrary::Track(Music::Type type) {
    static std::array<AudioClipPtr, Music::kTypeCount> clips;
    int i = int(type);
    // Zero is refused as well as negative values, so slot 0 stays empty.
    if (i <= 0 || i >= Music::kTypeCount) return nullptr;
    if (!clips[i])
        clips[i] =
            AudioClip::Deferred(std::string("Music") + Music::Name(type), Frames(MusicSynth::Seconds(type)),
                                SoundSynth::kRate, [type] { return MusicSynth::Make(type); });
    return clips[i];
}

}  // namespace lumo

#pragma once
#include <vector>

#include "services/Sound.h"

namespace lumo {

// The recipes of the game's short effects. Each is a few enveloped tones and noise bursts; all are
// normalized to a fixed peak and faded at the ends so they sit together and never click.
class EffectSynth {
public:
    static float Seconds(Sound::Others type);
    static std::vector<float> Make(Sound::Others type);
    static float ButtonSeconds(Sound::Button type);
    static std::vector<float> MakeButton(Sound::Button type);
};

}  // namespace lumo

#pragma once
#include "platform/AudioClip.h"
#include "services/Music.h"
#include "services/Sound.h"

namespace lumo {

// Every clip of the game, made by our own synthesis. Each clip object is made on first request and
// then shared; its samples are rendered on first use (a run that never hears a track never renders
// it, and start-up renders nothing).
class ClipLibrary {
public:
    static AudioClipPtr Effect(Sound::Others type);  // nullptr outside the table
    static AudioClipPtr Button(Sound::Button type);
    static AudioClipPtr Track(Music::Type type);  // nullptr for None
};

}  // namespace lumo

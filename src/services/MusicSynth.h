#pragma once
#include <vector>

#include "services/Music.h"

namespace lumo {

// The recipes of the background tracks: eight bars each of pad chords, a bass line, an arpeggio,
// a melody and (in play) soft drums, rendered as a seamless loop.
class MusicSynth {
public:
    // 0 for None.
    static float Seconds(Music::Type type);
    static std::vector<float> Make(Music::Type type);
};

}  // namespace lumo

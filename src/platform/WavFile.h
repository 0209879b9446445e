#pragma once
#include <string>

#include "platform/AudioClip.h"

namespace lumo {

// Writes a clip as a 16-bit mono PCM WAV file, to listen to a synthesized sound or check it with
// outside tools.
class WavFile {
public:
    // False when the file cannot be written.
    static bool Write(const std::string& path, const AudioClip& clip);
};

}  // namespace lumo

/*
 * Writes the RIFF header field by field and then the samples, assembling each number low byte
 * first so the machine's own byte order never matters.
 */
#include "platform/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace lumo {

namespace {
void Put16(std::ofstream& out, uint16_t v) {
    char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(b, 4);
}
}  // namespace

bool WavFile::Write(const std::string& path, const AudioClip& clip) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const std::vector<float>& s = clip.samples();
    auto rate = uint32_t(clip.frequency());
    auto dataBytes = uint32_t(s.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 36 header bytes plus the samples, so 100 samples
    // give 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    // Clamping comes first because a louder sample would wrap around in 16 bits.
    for (float x : s) Put16(out, uint16_t(int16_t(std::lrint(std::clamp(x, -1.f, 1.f) * 32767.f))));
    return bool(out);
}

}  // namespace lumo

/*
 * Writes a 44-byte WAV header and then the samples, with sizes computed up front so the file is
 * written in one pass.
 */
#include "tools/velmora_synth/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace Synth {
namespace {
// Low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}
void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}
}  // namespace

bool WriteWav(const std::string& path, const Buffer& samples, int rate, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot be written";
        return false;
    }
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate) * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : samples) {
        // Clamping first keeps the result within ±32767, so the narrowing cannot wrap; 0.5 becomes
        // 16384.
        const long v = std::lround(std::clamp(s, -1.f, 1.f) * 32767.f);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // Flushing here brings out errors of buffered writes, such as a full disk, while they can
    // still be reported.
    if (!out.flush()) {
        error = path + ": the write failed";
        return false;
    }
    return true;
}

}  // namespace Synth

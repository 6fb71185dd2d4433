#pragma once
#include <string>

#include "tools/velmora_synth/Dsp.h"

namespace Synth {

// Writes mono 16-bit PCM; samples beyond ±1 are clamped. False with `error` naming the file.
bool WriteWav(const std::string& path, const Buffer& samples, int rate, std::string& error);

}  // namespace Synth

#pragma once
#include <string>

#include "tools/velmora_synth/Dsp.h"

namespace Synth {

// Mono samples in -1..1 as an Ogg Vorbis file (variable bit rate, `quality` -0.1..1); false with `error`
// naming the file when it cannot be encoded or written.
bool WriteOgg(const std::string& path, const Buffer& samples, int rate, float quality, std::string& error);

}  // namespace Synth

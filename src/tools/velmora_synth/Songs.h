#pragma once
#include "tools/velmora_synth/Sequencer.h"

namespace Synth::Songs {

// The main menu: calm, A minor at 90 BPM, bells over a pad, a soft pluck arpeggio and light drums.
Song Menu();
// The levels: tense and driving, D minor at 120 BPM, a square lead over a pulsing bass and full drums.
Song Level();

}  // namespace Synth::Songs

#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "tools/velmora_synth/Dsp.h"

namespace Synth {

// One file the tool renders: assets/audio/<name>.wav, or <name>.ogg (Ogg Vorbis) when it lasts longer
// than kLongestWav.
constexpr double kLongestWav = 1.0;  // seconds
struct Recipe {
    std::string_view name;
    int rate;  // the game's mixer rate, so that nothing is resampled when the game loads it
    Buffer (*render)(const Recipe& recipe);
};

const std::vector<Recipe>& Catalog();
const Recipe* FindRecipe(std::string_view name);
// Each recipe draws from its own seed, taken from its name, so one recipe's change leaves the rest.
uint64_t SeedOf(std::string_view name);

// Renders every recipe (or only `only`, when not empty) into `folder`; prints one line per file.
// False with `error` on an unknown name or a file that cannot be written.
bool RenderAll(const std::string& folder, std::string_view only, std::string& log, std::string& error);

}  // namespace Synth

/*
 * Holds the table of sounds and renders them to files. Each recipe pairs a name and a sample rate
 * with a render function, made by one of two templates: effects get a random generator seeded from
 * their name, songs are built and rendered as loops. RenderAll walks the table, picks the file
 * format by length and writes each sound into the folder.
 */
#include "tools/velmora_synth/Catalog.h"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "tools/velmora_synth/Effects.h"
#include "tools/velmora_synth/Ogg.h"
#include "tools/velmora_synth/Songs.h"
#include "tools/velmora_synth/Wav.h"

namespace Synth {
namespace {
constexpr int kEffectsRate = 48000;
constexpr int kMusicRate = 48000;
constexpr float kOggQuality = 0.4f;  // about 128 kbit/s for music, transparent for these sounds

// The effect is a template argument, so every instance is a plain function with the same signature
// and its address can go in the table.
template <Buffer (*Effect)(int, Rng&)>
Buffer RenderEffect(const Recipe& r) {
    // Seeding by name gives an effect the same random stream in every run, whether rendered alone
    // or with the rest. Renaming a recipe changes its stream.
    Rng rng(SeedOf(r.name));
    return Effect(r.rate, rng);
}

template <Song (*Make)()>
Buffer RenderSong(const Recipe& r) {
    return RenderLoop(Make(), r.rate);
}
}  // namespace

uint64_t SeedOf(std::string_view name) {
    uint64_t h = 1469598103934665603ULL;  // FNV-1a
    // The cast keeps bytes from 0x80 up from being sign-extended, which would make the seed depend
    // on whether char is signed.
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return h;
}

const std::vector<Recipe>& Catalog() {
    // Built on the first call and kept until the program ends, so pointers from FindRecipe stay
    // valid.
    static const std::vector<Recipe> recipes = {
        {"footstep", kEffectsRate, &RenderEffect<Effects::Footstep>},
        {"dash", kEffectsRate, &RenderEffect<Effects::Dash>},
        {"hit", kEffectsRate, &RenderEffect<Effects::Hit>},
        {"guard_death", kEffectsRate, &RenderEffect<Effects::GuardDeath>},
        {"barrel_blast", kEffectsRate, &RenderEffect<Effects::BarrelBlast>},
        {"coin", kEffectsRate, &RenderEffect<Effects::Coin>},
        {"door", kEffectsRate, &RenderEffect<Effects::Door>},
        {"button", kEffectsRate, &RenderEffect<Effects::Button>},
        {"revive", kEffectsRate, &RenderEffect<Effects::Revive>},
        {"shot", kEffectsRate, &RenderEffect<Effects::Shot>},
        {"spotted", kEffectsRate, &RenderEffect<Effects::Spotted>},
        {"music_menu", kMusicRate, &RenderSong<Songs::Menu>},
        {"music_level", kMusicRate, &RenderSong<Songs::Level>},
    };
    return recipes;
}

const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& r : Catalog())
        if (r.name == name) return &r;
    return nullptr;
}

// An empty name in only renders everything. The first failed write stops the loop; files already
// written stay, and so do their log lines.
bool RenderAll(const std::string& folder, std::string_view only, std::string& log, std::string& error) {
    // Checked before the folder is created, so a mistyped name leaves nothing on disk.
    if (!only.empty() && !FindRecipe(only)) {
        error = fmt::format("no recipe named '{}'", only);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const Recipe& r : Catalog()) {
        if (!only.empty() && r.name != only) continue;
        const Buffer samples = r.render(r);
        // The limit is in seconds, so it is scaled by the rate to compare with a sample count: at
        // 48000 Hz, 2 seconds are 96000 samples. A sound of exactly the limit is still written as
        // WAV.
        const bool ogg = static_cast<double>(samples.size()) > kLongestWav * r.rate;
        const std::string path =
            (std::filesystem::path(folder) / (std::string(r.name) + (ogg ? ".ogg" : ".wav"))).string();
        if (!(ogg ? WriteOgg(path, samples, r.rate, kOggQuality, error) : WriteWav(path, samples, r.rate, error)))
            return false;
        log += fmt::format("{}: {:.2f} s at {} Hz\n", path, static_cast<double>(samples.size()) / r.rate, r.rate);
    }
    return true;
}

}  // namespace Synth

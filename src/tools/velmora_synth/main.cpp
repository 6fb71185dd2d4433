// velmora-synth: renders the game's sound effects and music from their recipes to WAV and Ogg Vorbis files.
//   velmora-synth [--out assets/audio] [--only NAME] [--list]
#include <CLI/CLI.hpp>

#include <iostream>
#include <stdexcept>

#include "tools/velmora_synth/Catalog.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Renders the game's sounds and music from their recipes to mono 48 kHz files: 16-bit WAV for short sounds, Ogg "
        "Vorbis for music and longer effects."};
    std::string out = "assets/audio", only;
    bool list = false;
    app.add_option("--out", out, "folder the files go to");
    app.add_option("--only", only, "render just this recipe");
    app.add_flag("--list", list, "print the recipe names");
    CLI11_PARSE(app, argc, argv);
    if (list) {
        for (const Synth::Recipe& r : Synth::Catalog()) std::cout << r.name << '\n';
        return 0;
    }
    std::string log, error;
    try {
        if (!Synth::RenderAll(out, only, log, error)) {
            std::cerr << "velmora-synth: " << error << '\n';
            return 1;
        }
    } catch (const std::invalid_argument& e) {
        std::cerr << "velmora-synth: a recipe is malformed: " << e.what() << '\n';
        return 1;
    }
    std::cout << log;
    return 0;
}

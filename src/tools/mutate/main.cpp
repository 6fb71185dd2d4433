/*
 * Reads a whole file into memory, mutates it with a seeded generator and writes the result to a
 * second path. The same input, kind and seed repeat the same mutation in the same build.
 */
#include <CLI/CLI.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/mutate/Mutations.h"

// velmora-mutate: writes a broken copy of a data file, for the mutation run over the shipped data.
int main(int argc, char** argv) {
    std::string kind, in, out;
    std::uint64_t seed = 1;
    CLI::App cli{"Writes a mutated copy of a data file", "velmora-mutate"};
    cli.add_option("--kind", kind, "flip, truncate, nest, huge or types")->required();
    cli.add_option("--seed", seed, "Seed of the mutation");
    cli.add_option("input", in, "The data file")->required()->check(CLI::ExistingFile);
    cli.add_option("output", out, "Where the mutated copy goes")->required();
    CLI11_PARSE(cli, argc, argv);

    // Binary on both sides, so no line ending is translated and only the mutation changes bytes.
    std::ifstream source(in, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>()};
    std::mt19937_64 random(seed);
    try {
        const std::string mutated = Tools::Mutate(kind, text, random);
        // Opened after the mutation succeeded, so an unknown kind does not truncate an existing
        // output file.
        std::ofstream target(out, std::ios::binary | std::ios::trunc);
        target << mutated;
        // Flushing here exposes a failed open or write while it can still become exit code 1.
        if (!target.flush()) throw std::runtime_error("cannot write '" + out + "'");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "velmora-mutate: %s\n", e.what());
        return 1;
    }
    return 0;
}

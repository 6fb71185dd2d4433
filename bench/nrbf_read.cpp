/*
 * Times a full parse of one NRBF stream: the file is loaded into memory before the timed loop and
 * each iteration parses the same bytes again, so disk speed stays out of the result.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/data/nrbf/Reader.h"

namespace {

// The largest real stream at hand: a 2.5 MB save with over 250,000 records.
const std::filesystem::path LargeSave =
    std::filesystem::path(VELMORA_SOURCE_ASSETS) / ".." / ".." / "shared" / "nrbf" / "mono4_large_game_save.bin";

void ReadLargeSave(benchmark::State& state) {
    std::ifstream file(LargeSave, std::ios::binary);
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    // A file that cannot be opened also ends up here, as reading from it yields no bytes.
    if (bytes.empty()) {
        state.SkipWithError("the shared streams are not available");
        return;
    }
    for (auto _ : state) {
        Engine::Nrbf::ReadResult result = Engine::Nrbf::Read(bytes);
        if (!result) state.SkipWithError(result.error.ToString().c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(ReadLargeSave)->Unit(benchmark::kMillisecond);

}  // namespace

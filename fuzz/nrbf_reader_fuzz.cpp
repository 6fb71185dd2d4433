#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/data/nrbf/Reader.h"
#include "game/save/SaveBinarySerializer.h"

namespace {

// Walks every value of the graph, resolving each reference.
std::size_t WalkGraph(const Engine::Nrbf::Graph& graph) {
    std::size_t touched = 0;
    auto visit = [&](const Engine::Nrbf::Value& value) {
        if (value.IsReference() && !graph.Resolve(value)) __builtin_trap();
        touched += value.AsNumber().has_value();
    };
    for (const Engine::Nrbf::Object& object : graph.Objects()) {
        if (const auto* record = object.AsClass()) {
            if (graph.Info(*record).memberNames.size() != record->members.size()) __builtin_trap();
            for (const auto& member : record->members) visit(member);
        } else if (const auto* array = object.AsArray()) {
            for (const auto& element : array->elements) visit(element);
        }
    }
    return touched;
}

// A save record read from bytes is written again and read back to the same bytes.
void RoundTripSave(std::span<const std::uint8_t> bytes) {
    const Game::Core::SaveBinarySerializer serializer;
    const auto record = serializer.Deserialize(bytes, "fuzz.tbx");
    if (!record) return;
    const auto written = serializer.Serialize(*record);
    const auto again = serializer.Deserialize(written, "rewritten.tbx");
    if (!again || serializer.Serialize(*again) != written) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {});  // refusals are expected here
    return 0;
}

// Parses arbitrary bytes as a record stream, then as the game's save file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span bytes(data, size);
    Engine::Nrbf::ReadResult result = Engine::Nrbf::Read(bytes);
    if (result) {
        volatile std::size_t numbers = WalkGraph(*result.graph);  // kept, so the walk is not optimised away
        (void)numbers;
    }
    RoundTripSave(bytes);
    return 0;
}

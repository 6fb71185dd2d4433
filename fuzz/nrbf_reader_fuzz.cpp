#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/data/nrbf/Reader.h"

// Parses arbitrary bytes and walks every value of the graph, resolving each reference.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Nrbf::ReadResult result = Engine::Nrbf::Read(std::span(data, size));
    if (!result) return 0;
    const Engine::Nrbf::Graph& graph = *result.graph;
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
    return touched == SIZE_MAX;
}

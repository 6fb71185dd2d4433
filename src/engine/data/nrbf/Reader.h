#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/data/nrbf/Graph.h"

namespace Engine::Nrbf {

// Bounds that keep hostile input from exhausting the stack or memory. Counts in the stream are
// also checked against the bytes remaining; null runs are the one way a few bytes expand into
// many values, hence the value budget.
struct ReadLimits {
    int maxDepth = 64;                  // records written inline inside one another
    std::size_t valuesPerByte = 8;      // values materialised per input byte ...
    std::size_t minimumValues = 65536;  // ... but at least this many
};

struct ReadError {
    std::size_t offset = 0;
    std::string message;

    std::string ToString() const;  // "offset N: message"
};

struct ReadResult {
    std::optional<Graph> graph;
    ReadError error;  // set when graph is empty

    explicit operator bool() const { return graph.has_value(); }
};

// Parses one record stream up to its message-end record; bytes after it are ignored.
// Never throws.
ReadResult Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace Engine::Nrbf

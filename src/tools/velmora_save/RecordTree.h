#pragma once
#include <string>

#include "engine/data/nrbf/Graph.h"

namespace Tools {

// A readable listing of a parsed stream: its libraries, then each top-level object in stream
// order with its members or elements; records written inline are indented below their slot.
std::string RecordTree(const Engine::Nrbf::Graph& graph);

}  // namespace Tools

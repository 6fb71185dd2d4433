#pragma once
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/data/nrbf/Graph.h"
#include "game/save/SaveData.h"

namespace Game::Core {

inline constexpr std::string_view SaveLibraryName = "Velmora, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr std::string_view SystemLibraryName =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// The record as the platform's binary serializer writes it with default settings.
std::vector<std::uint8_t> WriteSaveStream(const SaveData& data);

// A graph that does not hold a SaveData record.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Takes the record from a parsed stream by class and member names, whatever the library;
// members the stream lacks keep their defaults. Throws SaveFormatError.
SaveData ReadSaveGraph(const Engine::Nrbf::Graph& graph);

}  // namespace Game::Core

/*
 * Turns a save record into binary bytes and back through WriteSaveStream and ReadSaveGraph, and
 * keeps exceptions from leaving either direction. A failed write comes out as an empty vector and
 * a failed read as nullopt, both already logged.
 */
#include "game/save/SaveBinarySerializer.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/data/nrbf/Reader.h"
#include "game/save/SaveBinaryFormat.h"

namespace Game::Core {

std::vector<std::uint8_t> SaveBinarySerializer::Serialize(const SaveData& data) const {
    try {
        // WriteSaveFile takes an empty result as failure, so the catch below must not hand back
        // partial bytes.
        return WriteSaveStream(data);
    } catch (const std::exception& e) {
        Engine::Log::Exception("SaveBinarySerializer: cannot write the save data: {}", e.what());
        return {};
    }
}

std::optional<SaveData> SaveBinarySerializer::Deserialize(std::span<const std::uint8_t> bytes,
                                                          std::string_view source) const {
    try {
        Engine::Nrbf::ReadResult stream = Engine::Nrbf::Read(bytes);
        // The reader reports a malformed stream here as a result; the catch below covers what is
        // thrown.
        if (!stream) {
            Engine::Log::Exception("SaveBinarySerializer: cannot read {}: {}", source, stream.error.ToString());
            return std::nullopt;
        }
        return ReadSaveGraph(*stream.graph);
    } catch (const std::exception& e) {
        Engine::Log::Exception("SaveBinarySerializer: cannot read {}: {}", source, e.what());
        return std::nullopt;
    }
}

}  // namespace Game::Core

#pragma once
#include "game/save/ISaveSerializer.h"

namespace Game::Core {

// The save file's own form: a binary serialization stream of one SaveData object.
class SaveBinarySerializer final : public ISaveSerializer {
public:
    std::vector<std::uint8_t> Serialize(const SaveData& data) const override;
    std::optional<SaveData> Deserialize(std::span<const std::uint8_t> bytes, std::string_view source) const override;
};

}  // namespace Game::Core

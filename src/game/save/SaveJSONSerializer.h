#pragma once
#include <nlohmann/json_fwd.hpp>

#include "game/save/ISaveSerializer.h"

namespace Game::Core {

// The record as one JSON object of its fields in declaration order (backups, tools).
nlohmann::ordered_json SaveDataToJson(const SaveData& data);
// Members missing from `json` keep their defaults, and entries of UpgradeLevels update the
// default entries, as the platform's JSON reader fills an existing record. Throws on values
// of the wrong kind.
SaveData SaveDataFromJson(const nlohmann::ordered_json& json);

// Human-readable form: JSON indented by two spaces, UTF-8 without byte-order mark.
class SaveJSONSerializer final : public ISaveSerializer {
public:
    std::vector<std::uint8_t> Serialize(const SaveData& data) const override;
    std::optional<SaveData> Deserialize(std::span<const std::uint8_t> bytes, std::string_view source) const override;
};

}  // namespace Game::Core

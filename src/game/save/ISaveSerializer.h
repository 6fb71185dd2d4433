#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "game/save/SaveData.h"

namespace Game::Core {

// One file form of the save record. Neither operation throws: failures are logged as
// exceptions and the caller carries on.
class ISaveSerializer {
public:
    virtual ~ISaveSerializer() = default;

    // Empty on failure.
    virtual std::vector<std::uint8_t> Serialize(const SaveData& data) const = 0;
    // nullopt on failure; `source` names the data in the log (a file path, say), and callers
    // use a default record in its place.
    virtual std::optional<SaveData> Deserialize(std::span<const std::uint8_t> bytes, std::string_view source) const = 0;
};

// Both forms read a number that is no finite float (NaN, infinite or out of range, from a damaged or
// foreign file) as the field's default, with a warning naming the field, so what a form reads it
// can also write.
float FiniteOrDefault(double value, float fallback, std::string_view field);

}  // namespace Game::Core

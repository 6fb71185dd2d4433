#pragma once
#include <optional>

#include "engine/core/Component.h"

// Enters play: when its scene starts, loads the level scene of the saved level number.
class GameLoader final : public Engine::Component {
    VELMORA_COMPONENT(GameLoader)
public:
    // The level (counted from 0) the next entry into play loads instead of the saved one, once; the
    // save record is left as it is (--level).
    static void SetStartLevel(std::optional<int> level);

protected:
    void Start() override;

private:
    static inline std::optional<int> startLevel;
};

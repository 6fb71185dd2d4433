#pragma once
#include <string_view>

namespace Velmora {

struct Constants {
    struct Tags {
        static constexpr std::string_view Enemy = "Enemy";
        static constexpr std::string_view Player = "Player";
    };
    struct Physics {
        // Seconds of delay per metre between an explosion and its effect on what it reaches.
        static constexpr float ExplosionSpeed = 0.1f;
    };
};

}  // namespace Velmora

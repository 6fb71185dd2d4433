#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Engine {

class GameObject;

// The objects of the running game as JSON, for --dump-state and tests.
class StateDump {
public:
    // Every object of every loaded scene, scene by scene in creation order:
    // {"scene", "path", "tag", "layer", "active", "position"}, "play" ({type: state} of the components
    // that declare play state, when any does) and, if asked, "components".
    static nlohmann::json Objects(bool withComponents = false);
    static nlohmann::json Describe(GameObject& go, bool withComponents = false);
    // [{"type", "enabled", "fields"}] with fields in the form scene files use.
    static nlohmann::json Components(GameObject& go);
};

}  // namespace Engine

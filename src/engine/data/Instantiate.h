#pragma once
#include <string_view>

namespace Engine {

class GameObject;
class Transform;

// Both build the whole copy before any of its Awake runs, and return null (with an error logged) on
// failure. The copy goes under `parent` keeping its local pose, else into the active scene as a root.

// Copies an object tree through its components' declared fields. References into the copied tree
// point at the copies; references outside it stay.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// A new instance of the template at assets/<templatePath>.json (parsed once, then cached).
GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);

}  // namespace Engine

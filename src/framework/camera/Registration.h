#pragma once

namespace Game {

// Registers the camera follower, its field-of-view handler, the object shake and the camera-facing
// helpers by name for data files.
void RegisterCameraFollowerTypes();

}  // namespace Game

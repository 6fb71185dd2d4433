#pragma once

namespace Game {

// The game camera's controller and the billboards that face it.
void RegisterCameraTypes();

}  // namespace Game

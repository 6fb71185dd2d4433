#pragma once

namespace Game {

// Registers the device services' settings asset by name for data files.
void RegisterDeviceTypes();

namespace Core {
// Reads settings/DeviceServicesSettings and, on the desktop, installs the gamepad haptics, the desktop
// notifications, the store page review and the mail opener; otherwise (headless) the recording
// backends stay. A missing or bad settings asset is logged and leaves the store page and the support
// address empty.
void InstallDeviceServices(bool desktop);
}  // namespace Core

}  // namespace Game

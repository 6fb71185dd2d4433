#include "app/Registration.h"

#include "app/DemoBeacon.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Platform.h"

namespace App {

void RegisterAllTypes() {
    Engine::RegisterPlatformTypes();
    Engine::TypeRegistry::RegisterComponent<DemoBeacon>();
}

void ApplyGameOptions(const AppOptions&) {}

}  // namespace App

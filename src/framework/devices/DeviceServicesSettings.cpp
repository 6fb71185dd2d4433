#include "framework/devices/DeviceServicesSettings.h"

#include "engine/core/Reflect.h"

namespace Game::Core {

void DeviceServicesSettings::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "StorePageUrl", StorePageUrl);
    Engine::Field(v, "SupportEmail", SupportEmail);
}

std::string DeviceServicesSettings::Validate() const {
    if (!StorePageUrl.empty() && StorePageUrl.find("://") == std::string::npos)
        return "StorePageUrl: '" + StorePageUrl + "' is not a URL (scheme://...)";
    // The address goes into the mailto link as it stands: characters that end its part would cut it.
    if (!SupportEmail.empty() &&
        (SupportEmail.find('@') == std::string::npos || SupportEmail.find_first_of("?&#/ ") != std::string::npos))
        return "SupportEmail: '" + SupportEmail + "' is not a mail address";
    return {};
}

}  // namespace Game::Core

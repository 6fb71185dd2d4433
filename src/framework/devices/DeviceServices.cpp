/*
 * Connects the engine's device services to the game's settings at startup. The settings asset may
 * be absent, so each value read from it has an empty fallback.
 */
#include "framework/devices/DeviceServices.h"

#include "engine/core/TypeRegistry.h"
#include "engine/data/AssetDatabase.h"
#include "engine/services/Haptics.h"
#include "engine/services/Mail.h"
#include "engine/services/Notifications.h"
#include "engine/services/Review.h"
#include "framework/devices/DeviceServicesSettings.h"
#include "framework/devices/EmailHelper.h"

namespace Game {

void RegisterDeviceTypes() { Engine::TypeRegistry::RegisterAsset<Core::DeviceServicesSettings>(); }

void Core::InstallDeviceServices(bool desktop) {
    const auto* settings = Engine::AssetDatabase::Load<DeviceServicesSettings>("settings/DeviceServicesSettings");
    // Assigned in both modes, as EmailHelper reads this shared address whenever a mail is sent
    // without a recipient.
    EmailHelper::COMPANY_EMAIL = settings ? settings->SupportEmail : std::string{};
    if (desktop) {
        Engine::Haptics::Install(Engine::MakeGamepadHaptics());
        Engine::NotificationDisplay::Install(Engine::MakeDesktopNotificationDisplay());
        Engine::Review::Install(Engine::MakeStorePageReview(settings ? settings->StorePageUrl : std::string{}));
        Engine::Mail::Install(Engine::MakeDesktopMail());
    }
    // Comes last so that on the desktop the notification display is already installed when
    // notifications start.
    Engine::Notifications::Start();
}

}  // namespace Game

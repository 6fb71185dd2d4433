#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace Game::Core {

// Where the device services point outside the game: the store page the rating prompt opens and the
// support address of prepared mails.
class DeviceServicesSettings final : public Engine::Asset {
    VELMORA_ASSET(DeviceServicesSettings)
public:
    void Reflect(Engine::FieldVisitor& v) override;
    std::string Validate() const override;

    std::string StorePageUrl;
    std::string SupportEmail;
};

}  // namespace Game::Core

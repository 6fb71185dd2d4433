/*
 * Makes the wallet's types known to the engine's type registry, with the components and the
 * settings asset going through separate calls.
 */
#include "game/wallet/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/wallet/CashManager.h"
#include "game/wallet/CashValueUpdater.h"
#include "game/wallet/CostButton.h"
#include "game/wallet/CurrenciesSettingsSO.h"

namespace Game {

void RegisterWalletTypes() {
    using Engine::TypeRegistry;
    TypeRegistry::RegisterComponent<Core::CashManager>();
    TypeRegistry::RegisterComponent<CostButton>();
    TypeRegistry::RegisterComponent<UI::CashValueUpdater>();
    TypeRegistry::RegisterAsset<CurrenciesSettingsSO>();
}

}  // namespace Game

/*
 * Registers the money feature's component types with the engine's type registry, and through a
 * call to the localization registration also the text types its upgrade controls rely on.
 */
#include "game/money/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/localization/Registration.h"
#include "game/money/MoneyManager.h"
#include "game/money/UpgradeButton.h"
#include "game/money/UpgradePanel.h"

namespace Game {

void RegisterMoneyTypes() {
    using Engine::TypeRegistry;
    RegisterLocalizationTypes();  // the upgrade panel's labels
    TypeRegistry::RegisterComponent<MoneyManager>();
    TypeRegistry::RegisterComponent<UpgradeButton>();
    TypeRegistry::RegisterComponent<UpgradePanel>();
}

}  // namespace Game

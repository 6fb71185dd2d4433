/*
 * Adds the language picker and the localized label to the type registry, which must happen before
 * the registry is asked for either.
 */
#include "game/localization/Registration.h"

#include "engine/core/TypeRegistry.h"
#include "game/localization/Language.h"
#include "game/localization/LocalizedLabel.h"

namespace Game {

void RegisterLocalizationTypes() {
    Engine::TypeRegistry::RegisterComponent<Localization::Language>();
    Engine::TypeRegistry::RegisterComponent<Localization::LocalizedLabel>();
}

}  // namespace Game

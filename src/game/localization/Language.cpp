#include "game/localization/Language.h"

#include "engine/core/Log.h"

namespace Localization {

// Unset again for the next run, as in a fresh process.
const Engine::ClassState Language::classState{[] { lang.clear(); }};

const char* Language::CodeFor(Engine::SystemLanguage language) {
    using Engine::SystemLanguage;
    switch (language) {
        case SystemLanguage::Russian:
        case SystemLanguage::Belarusian: return "ru";
        case SystemLanguage::Turkish: return "tr";
        default: return "en";
    }
}

void Language::Start() {
    lang = CodeFor(Engine::Application::systemLanguage());
    Engine::Log::Info("Localization set to: {}", lang);
}

}  // namespace Localization

#pragma once
#include <string>

#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/platform/Application.h"

namespace Localization {

// Picks the language of the labels from the system language before its first frame: "ru" for
// Russian and Belarusian, "tr" for Turkish, "en" for every other. Labels created before then
// show English.
class Language final : public Engine::Component {
    VELMORA_COMPONENT(Language)
public:
    // "en", "ru" or "tr"; empty until a Language component has started.
    static const std::string& Lang() { return lang; }
    static const char* CodeFor(Engine::SystemLanguage language);

protected:
    void Start() override;

private:
    static inline std::string lang;
    static const Engine::ClassState classState;
};

}  // namespace Localization

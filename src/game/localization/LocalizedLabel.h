#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/localization/StringTable.h"

namespace Localization {

// Gives the text of its object's label (a Text or RichText) in the current language when it is
// created: the entry `key` of the string table. Later language changes leave it as it is.
class LocalizedLabel final : public Engine::Component {
    VELMORA_COMPONENT(LocalizedLabel)
public:
    std::string key;
    LocalizedTexts texts;  // from the table, when created

    // The text in the current language, with backslash-n sequences as line breaks.
    std::string LocalizedText() const;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
};

}  // namespace Localization

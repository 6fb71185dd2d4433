#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/localization/StringTable.h"

namespace Localization {

// Gives the text of its object's label (a Text or RichText) in the current language when it is
// created: the entry `key` of the string table, or, without a key, the texts given with it. Later
// language changes leave it as it is.
class LocalizedLabel final : public Engine::Component {
    VELMORA_COMPONENT(LocalizedLabel)
public:
    std::string key;
    std::string textEn, textRu, textTr;  // from the table when there is a key

    // The text in the current language, with backslash-n sequences as line breaks.
    std::string LocalizedText() const;
    // Gives the label its text now, once (it would at its creation otherwise).
    void Apply();
    // Applies every label under `root`, inactive ones included, so none allocates when first shown.
    static void ApplyBelow(Engine::GameObject& root);
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override { Apply(); }

private:
    bool applied_ = false;
};

}  // namespace Localization

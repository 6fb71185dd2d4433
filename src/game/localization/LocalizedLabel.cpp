/*
 * Fills a label once: Apply takes the texts from the string table when there is a key, stores them
 * in the label's own fields and gives the one for the current language to the object's text
 * component.
 */
#include "game/localization/LocalizedLabel.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "game/localization/Language.h"

namespace Localization {

std::string LocalizedLabel::LocalizedText() const { return SelectText({textEn, textRu, textTr}, Language::Lang()); }

void LocalizedLabel::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "key", key);
    Engine::Field(v, "textEn", textEn);
    Engine::Field(v, "textRu", textRu);
    Engine::Field(v, "textTr", textTr);
}

void LocalizedLabel::ApplyBelow(Engine::GameObject& root) {
    std::vector<LocalizedLabel*> labels;
    root.GetComponentsInChildren(labels, true);
    for (LocalizedLabel* label : labels) label->Apply();
}

void LocalizedLabel::Apply() {
    if (applied_) return;
    // Set before the component is looked for, so a label without one logs its error only once.
    applied_ = true;
    auto* label = gameObject().GetComponent<Engine::TextGraphic>();
    if (!label) {
        Engine::Log::Error("LocalizedLabel on '{}': no Text or RichText to give the text to", gameObject().Path());
        return;
    }
    // A key wins over texts set on the label: they are overwritten even when the lookup fails.
    if (!key.empty()) {
        const LocalizedTexts* found = StringTable::Find(key);
        // An unknown key shows itself, so the gap is visible on screen.
        textEn = found ? found->en : key;
        textRu = found ? found->ru : "";
        textTr = found ? found->tr : "";
    }
    label->SetText(LocalizedText());
}

}  // namespace Localization

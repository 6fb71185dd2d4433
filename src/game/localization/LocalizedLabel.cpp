#include "game/localization/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Text.h"
#include "game/localization/Language.h"

namespace Localization {

std::string LocalizedLabel::LocalizedText() const { return SelectText(texts, Language::Lang()); }

void LocalizedLabel::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "key", key); }

void LocalizedLabel::Awake() {
    auto* label = gameObject().GetComponent<Engine::TextGraphic>();
    if (!label) {
        Engine::Log::Error("LocalizedLabel on '{}': no Text or RichText to give the text to", gameObject().Path());
        return;
    }
    if (const LocalizedTexts* found = StringTable::Find(key)) texts = *found;
    else texts.en = key;  // shown as the key, so the gap is visible on screen
    label->SetText(LocalizedText());
}

}  // namespace Localization

/*
 * Picks the text component a widget will write to and wraps it in a bridge that the caller owns.
 */
#include "framework/widgets/IText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Game::UI {

std::unique_ptr<IText> FindTextBridge(Engine::GameObject& object) {
    // Looked up first, so the basic text wins on an object with both.
    if (Engine::Text* text = object.GetComponent<Engine::Text>()) return std::make_unique<LegacyTextBridge>(*text);
    if (Engine::RichText* rich = object.GetComponent<Engine::RichText>())
        return std::make_unique<RichTextBridge>(*rich);
    Engine::Log::Error("[TextValueUpdater] The is no text component attached to gameObject or it's not supported ({})",
                       object.Path());
    return nullptr;
}

}  // namespace Game::UI

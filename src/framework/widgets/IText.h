#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Engine {
class GameObject;
}

namespace Game::UI {

// One interface over the basic and the rich text component, so widgets work with either.
class IText {
public:
    virtual ~IText() = default;
    virtual Engine::Graphic* Graphic() const = 0;
    // Empty once the component is gone.
    virtual const std::string& text() const = 0;
    virtual void SetText(std::string value) = 0;
    virtual float preferredHeight() const = 0;
    virtual float preferredWidth() const = 0;
};

template <class TextComponent>
class TextComponentBridge : public IText {
public:
    explicit TextComponentBridge(TextComponent& component) : _component(&component) {}
    Engine::Graphic* Graphic() const override { return _component.Get(); }
    const std::string& text() const override {
        static const std::string empty;
        const TextComponent* c = _component.Get();
        return c ? c->text() : empty;
    }
    void SetText(std::string value) override {
        if (TextComponent* c = _component.Get()) c->SetText(std::move(value));
    }
    float preferredHeight() const override {
        const TextComponent* c = _component.Get();
        return c ? c->preferredHeight() : 0.f;
    }
    float preferredWidth() const override {
        const TextComponent* c = _component.Get();
        return c ? c->preferredWidth() : 0.f;
    }

private:
    Engine::Ref<TextComponent> _component;
};

// Over the engine's basic text component.
class LegacyTextBridge final : public TextComponentBridge<Engine::Text> {
public:
    using TextComponentBridge::TextComponentBridge;
};

// Over the rich-text component.
class RichTextBridge final : public TextComponentBridge<Engine::RichText> {
public:
    using TextComponentBridge::TextComponentBridge;
};

// The basic text on the object if there is one, else the rich text; without either, logs the error
// naming the object and gives null.
std::unique_ptr<IText> FindTextBridge(Engine::GameObject& object);

}  // namespace Game::UI

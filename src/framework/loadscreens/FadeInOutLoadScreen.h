#pragma once
#include "engine/core/Object.h"
#include "framework/loadscreens/LoadScreen.h"

namespace Engine {
class CanvasGroup;
class Image;
}  // namespace Engine

namespace Game::Core {

// A full-screen background whose group alpha fades in and out along two curves.
class FadeInOutLoadScreen final : public LoadScreen {
    VELMORA_COMPONENT(FadeInOutLoadScreen)
public:
    void SetTransitionColor(const Engine::Color& color) override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    float Progress() const override;
    void PrepareReferences() override;
    void PrepareShow() override;
    void ApplyProgress(float p, bool showing) override;
    void ApplyEnd(bool shown) override;
    void ApplyImmediate(bool shown) override;

private:
    void SetAlpha(float alpha);

    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::CanvasGroup> _canvasGroup;
};

}  // namespace Game::Core

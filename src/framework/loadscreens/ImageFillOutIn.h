#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "framework/loadscreens/LoadScreen.h"

namespace Game::Core {

// A full-screen image that fills up from one side (show) and empties towards the other (hide).
class ImageFillOutIn final : public LoadScreen {
    VELMORA_COMPONENT(ImageFillOutIn)
public:
    Engine::Image* FillImage() const { return _fillImage.Get(); }
    // Stored; applied to the image at once while the matching transition runs.
    void SetFillInOrigin(int origin);
    void SetFillOutOrigin(int origin);
    void SetFillMethod(Engine::FillMethod method);

    void SetTransitionColor(const Engine::Color& color) override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    float Progress() const override;
    void BeginTransition(bool showing) override;
    void ApplyProgress(float p, bool showing) override;
    void ApplyEnd(bool shown) override;

private:
    void SetFill(float amount);

    Engine::Ref<Engine::Image> _fillImage;
    int _fillInOrigin = 0;
    int _fillOutOrigin = 1;
};

}  // namespace Game::Core

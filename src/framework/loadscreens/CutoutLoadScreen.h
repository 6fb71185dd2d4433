#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/loadscreens/LoadScreen.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Game::Core {

// A background with a cut-out hole that shrinks to nothing while it turns (show) and grows back
// (hide, the show played backwards). The reached progress is kept between transitions.
class CutoutLoadScreen final : public LoadScreen {
    VELMORA_COMPONENT(CutoutLoadScreen)
public:
    void SetTransitionColor(const Engine::Color& color) override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    float Progress() const override { return _progress; }
    void PrepareReferences() override;
    void ApplyProgress(float p, bool showing) override;
    void ApplyEnd(bool shown) override;

private:
    void SetHoleSize(const Engine::Vector2& size);

    Engine::Ref<Engine::RectTransform> _cutoutMask;
    Engine::Ref<Engine::Image> _background;
    Engine::Quaternion _startRotationOffset = Engine::kIdentity;
    Engine::Quaternion _endRotationOffset = Engine::kIdentity;
    float _progress = 0;
    Engine::Vector2 _cutoutMaskTransitionInStartSize{0, 0};
};

}  // namespace Game::Core

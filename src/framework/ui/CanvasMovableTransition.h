#pragma once
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/ui/CanvasTransition.h"
#include "framework/ui/RectTransformUtilities.h"

namespace Engine {
class CanvasScaler;
class RectTransform;
}  // namespace Engine

namespace Game::UI {

class SafeArea;

// A group of elements that slides between its laid-out place and a place off-screen.
class UIMoveAnimationData {
public:
    void Init();
    // Both interpolate from the hidden or the shown place, so a cut-short hide jumps back first.
    void Appear(float progress);
    void Hide(float progress);
    // The unsafe insets at the screen edges, in UI units, push the hidden place further out.
    void RecalculateHidenPosition(float left, float right, float top, float bottom);

    void Reflect(Engine::FieldVisitor& v);

private:
    void SetPosition(const Engine::Vector2& position);

    Engine::Ref<Engine::RectTransform> _elementsContainer;
    Engine::Vector2 _hideMoveDelta{0, 0};
    Engine::AnimationCurve _appearMoveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _hideMoveCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::Vector2 _hidenAchoredPositionWithSafeArea{0, 0};
    Engine::Vector2 _initRectAnchoredPosition{0, 0};
    Extensions::RectSnapTypes _snappedTo = Extensions::RectSnapTypes::None;
    Engine::Ref<SafeArea> _connectedSafeArea;
};

// Slides groups of elements in from off-screen and out again, with an optional alpha fade.
class CanvasMovableTransition final : public CanvasTransition {
    VELMORA_COMPONENT(CanvasMovableTransition)
public:
    void Init(UICanvasController& controller) override;
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;
    void FinishAtOnce(bool active) override;
    Engine::Routine Fade(bool active, float fadeDuration) override;

private:
    void OnSafeAreaUpdated(Engine::Vector4 offsets);
    void Move(float progress, bool active);

    Engine::Ref<Engine::CanvasScaler> _canvasScaler;
    std::vector<UIMoveAnimationData> _movableElements;
    bool _alphaFadeOnTranstion = true;
    Engine::AnimationCurve _alphaAppearCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    Engine::AnimationCurve _alphaHideCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
};

}  // namespace Game::UI

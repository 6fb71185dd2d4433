/*
 * Slides groups of UI elements between their resting place and a hidden one while a canvas shows
 * or hides, optionally fading the canvas's alpha along with the slide. Init records where each
 * group rests, and the safe-area handler then moves the hidden place out by the screen insets.
 * From then on Fade drives Move frame by frame, and Move hands the same progress to each group.
 * Init has to run while the groups still stand at their resting places, because that position is
 * the base of both end points.
 */
#include "framework/ui/CanvasMovableTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/safearea/SafeArea.h"
#include "framework/safearea/SafeAreaManager.h"

namespace Game::UI {

using Extensions::RectSnapTypes;

void UIMoveAnimationData::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_elementsContainer", _elementsContainer);
    Engine::Field(v, "_hideMoveDelta", _hideMoveDelta);
    Engine::Field(v, "_appearMoveCurve", _appearMoveCurve);
    Engine::Field(v, "_hideMoveCurve", _hideMoveCurve);
}

void UIMoveAnimationData::Init() {
    Engine::RectTransform* group = _elementsContainer.Get();
    if (!group) return;
    _initRectAnchoredPosition = group->anchoredPosition;
    // This stays the hidden place for a group without a connected safe area. A group resting at
    // (0, 100) with a delta of (0, -400) hides at (0, -300).
    _hidenAchoredPositionWithSafeArea = _initRectAnchoredPosition + _hideMoveDelta;
    _snappedTo = Extensions::RectTransformUtilities::GetSnapType(*group);
    // Only the direct parent is asked for a SafeArea; one placed higher up is not found, and the
    // group then gets no inset.
    if (Engine::Transform* parent = group->transform().parent())
        _connectedSafeArea = parent->gameObject().GetComponent<SafeArea>();
}

void UIMoveAnimationData::Appear(float progress) {
    SetPosition(_hidenAchoredPositionWithSafeArea +
                (_initRectAnchoredPosition - _hidenAchoredPositionWithSafeArea) * _appearMoveCurve.Evaluate(progress));
}

void UIMoveAnimationData::Hide(float progress) {
    SetPosition(_initRectAnchoredPosition +
                (_hidenAchoredPositionWithSafeArea - _initRectAnchoredPosition) * _hideMoveCurve.Evaluate(progress));
}

void UIMoveAnimationData::RecalculateHidenPosition(float left, float right, float top, float bottom) {
    // Starts again from the recorded resting place instead of adding to the last result, so
    // repeated updates do not pile up insets.
    _hidenAchoredPositionWithSafeArea = _initRectAnchoredPosition + _hideMoveDelta;
    const SafeArea* safeArea = _connectedSafeArea.Get();
    if (!safeArea) return;
    // A group on a side edge moves sideways only and returns here. Resting at x = -40 with a delta
    // of 300 and a right inset of 50, it hides at x = 310. Corners fall through to the vertical
    // step, so they are pushed by the top or bottom inset and not by the side one.
    if (safeArea->ConformsX()) {
        if (_snappedTo == RectSnapTypes::CenterOfRightEdge) {
            _hidenAchoredPositionWithSafeArea.x += right;
            return;
        }
        if (_snappedTo == RectSnapTypes::CenterOfLeftEdge) {
            _hidenAchoredPositionWithSafeArea.x -= left;
            return;
        }
    }
    if (!safeArea->ConformsY()) return;
    switch (_snappedTo) {
        case RectSnapTypes::TopLeftCorner:
        case RectSnapTypes::TopRightCorner:
        case RectSnapTypes::CenterOfTopEdge: _hidenAchoredPositionWithSafeArea.y += top; break;
        case RectSnapTypes::BottomLeftCorner:
        case RectSnapTypes::BottomRightCorner:
        case RectSnapTypes::CenterOfBottomEdge: _hidenAchoredPositionWithSafeArea.y -= bottom; break;
        default: break;
    }
}

void UIMoveAnimationData::SetPosition(const Engine::Vector2& position) {
    if (Engine::RectTransform* group = _elementsContainer.Get()) group->anchoredPosition = position;
}

void CanvasMovableTransition::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_canvasScaler", _canvasScaler);
    Engine::Field(v, "_movableElements", _movableElements);
    Engine::Field(v, "_alphaFadeOnTranstion", _alphaFadeOnTranstion);
    Engine::Field(v, "_alphaAppearCurve", _alphaAppearCurve);
    Engine::Field(v, "_alphaHideCurve", _alphaHideCurve);
}

void CanvasMovableTransition::Init(UICanvasController& controller) {
    CanvasTransition::Init(controller);
    for (UIMoveAnimationData& element : _movableElements) element.Init();
    SafeAreaManager* safeArea = SafeAreaManager::Instance();
    // A device that starts without insets is not followed later.
    if (!safeArea || safeArea->IsSafeAreaEmpty() || !_canvasScaler) return;
    safeArea->OnSaveAreaUpdated.Add(this, &CanvasMovableTransition::OnSafeAreaUpdated);
    // Applies the present insets now instead of waiting for the next update. The groups' Init must
    // come first, as it fills in the resting position, snap type and safe area that the
    // calculation reads.
    OnSafeAreaUpdated(safeArea->SafeAreaOffsets());
}

void CanvasMovableTransition::OnDestroy() {
    CanvasTransition::OnDestroy();
    // Undoes the subscription made in Init, so the event does not call into a destroyed object.
    if (SafeAreaManager* safeArea = SafeAreaManager::ExistingInstance()) safeArea->OnSaveAreaUpdated.RemoveAll(this);
}

void CanvasMovableTransition::OnSafeAreaUpdated(Engine::Vector4 offsets) {
    const Engine::CanvasScaler* scaler = _canvasScaler.Get();
    const float screenWidth = static_cast<float>(Engine::Screen::width()),
                screenHeight = static_cast<float>(Engine::Screen::height());
    if (!scaler || screenWidth < 1 || screenHeight < 1) return;
    // Insets arrive in screen pixels as left, right, top, bottom, while anchored positions are in
    // canvas units. With a reference width of 1080 on a screen 1440 wide the factor is 0.75, so an
    // 80 pixel inset becomes 60 units.
    const float toUnitsX = scaler->referenceResolution.x / screenWidth,
                toUnitsY = scaler->referenceResolution.y / screenHeight;
    for (UIMoveAnimationData& element : _movableElements)
        element.RecalculateHidenPosition(offsets.x * toUnitsX, offsets.y * toUnitsX, offsets.z * toUnitsY,
                                         offsets.w * toUnitsY);
}

void CanvasMovableTransition::FinishAtOnce(bool active) {
    CanvasTransition::FinishAtOnce(active);
    // An earlier hide may have left the groups displaced, so an instant show has to put them back
    // at the end of the appear curve. An instant hide moves nothing, as the base call has already
    // made the object inactive.
    if (active) Move(1, true);
}

void CanvasMovableTransition::Move(float progress, bool active) {
    for (UIMoveAnimationData& element : _movableElements) {
        if (active)
            element.Appear(progress);
        else
            element.Hide(progress);
    }
}

Engine::Routine CanvasMovableTransition::Fade(bool active, float fadeDuration) {
    const float start = active ? 0.f : 1.f, end = 1 - start;
    const Engine::AnimationCurve& curve = active ? _alphaAppearCurve : _alphaHideCurve;
    // DoFade sets alpha to 0 before a show, so without this a group that slides without fading
    // would come in invisible.
    if (!_alphaFadeOnTranstion) SetAlpha(1);
    // Progress is the share of fadeDuration that has passed in unscaled time. DoFade sends
    // durations below kMinFadeDuration to FinishAtOnce, so the divisor is not zero. With 0.5 s and
    // frames of 0.125 s the body runs at 0, 0.25, 0.5 and 0.75.
    for (float p = 0; p < 1; p += Engine::Time::unscaledDeltaTime() / fadeDuration) {
        if (_alphaFadeOnTranstion) SetAlpha(start + (end - start) * curve.Evaluate(p));
        Move(p, active);
        co_await Engine::NextFrame{};
    }
    // The loop ends before it draws progress 1, so a show needs this step to land on its end
    // position. A hide skips it because EndRoutine makes the object inactive.
    if (active) Move(1, true);
    if (_alphaFadeOnTranstion) {
        SetAlpha(end);
        SetGroupEnabled(false);
    }
    EndRoutine(active);
}

}  // namespace Game::UI

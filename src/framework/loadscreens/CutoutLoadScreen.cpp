/*
 * Plays the cut-out transition by resizing and rotating the mask. LoadScreen drives it:
 * PrepareReferences records the full hole size, ApplyProgress draws the steps between, and
 * ApplyEnd sets the exact final size. Without a mask the progress still advances, so the
 * transition can finish.
 */
#include "framework/loadscreens/CutoutLoadScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Game::Core {

void CutoutLoadScreen::Reflect(Engine::FieldVisitor& v) {
    LoadScreen::Reflect(v);
    Engine::Field(v, "_cutoutMask", _cutoutMask);
    Engine::Field(v, "_background", _background);
    Engine::Field(v, "_startRotationOffset", _startRotationOffset);
    Engine::Field(v, "_endRotationOffset", _endRotationOffset);
}

void CutoutLoadScreen::SetTransitionColor(const Engine::Color& color) {
    if (Engine::Image* image = _background.Get()) image->color = color;
}

void CutoutLoadScreen::PrepareReferences() {
    const Engine::RectTransform* hole = _cutoutMask.Get();
    if (!hole) {
        Engine::Log::Error("CutoutLoadScreen on '{}': _cutoutMask is not set", gameObject().Path());
        return;
    }
    // Zero means not recorded yet. Recording once matters because a finished show leaves the hole
    // at size zero.
    if (_cutoutMaskTransitionInStartSize == Engine::Vector2{0, 0}) _cutoutMaskTransitionInStartSize = hole->sizeDelta;
}

void CutoutLoadScreen::ApplyProgress(float p, bool /*showing*/) {
    const float a = _transitionIn.Evaluate(p);
    if (Engine::RectTransform* hole = _cutoutMask.Get())
        hole->transform().SetLocalRotation(Engine::Slerp(_startRotationOffset, _endRotationOffset, a));
    // A hole 800 wide is 600 wide when the curve gives 0.25.
    SetHoleSize(_cutoutMaskTransitionInStartSize * (1 - a));
    // Keeps p rather than the curve's value, since Progress() must return a position on the same
    // scale.
    _progress = p;
}

void CutoutLoadScreen::ApplyEnd(bool shown) {
    _progress = shown ? 1.f : 0.f;
    SetHoleSize(shown ? Engine::Vector2{0, 0} : _cutoutMaskTransitionInStartSize);
}

void CutoutLoadScreen::SetHoleSize(const Engine::Vector2& size) {
    if (Engine::RectTransform* hole = _cutoutMask.Get()) hole->sizeDelta = size;
}

}  // namespace Game::Core

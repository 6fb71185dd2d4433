/*
 * Covers the view by filling one image and uncovers it by emptying the same image, with fillAmount
 * serving as the kept progress. BeginTransition picks the edge, and ApplyProgress and ApplyEnd
 * then change the amount alone. Without an image, Progress reads 0 and the writes are skipped.
 */
#include "framework/loadscreens/ImageFillOutIn.h"

#include "engine/core/Reflect.h"

namespace Game::Core {

void ImageFillOutIn::Reflect(Engine::FieldVisitor& v) {
    LoadScreen::Reflect(v);
    Engine::Field(v, "_fillImage", _fillImage);
    Engine::Field(v, "_fillInOrigin", _fillInOrigin);
    Engine::Field(v, "_fillOutOrigin", _fillOutOrigin);
}

void ImageFillOutIn::SetFillInOrigin(int origin) {
    _fillInOrigin = origin;
    // The image has one fillOrigin for both directions, so a new show origin may reach it only
    // during a show; during a hide it would switch the edge in mid-transition.
    if (Engine::Image* image = _fillImage.Get(); image && _currentState == LoadScreenState::Showing)
        image->fillOrigin = origin;
}

void ImageFillOutIn::SetFillOutOrigin(int origin) {
    _fillOutOrigin = origin;
    if (Engine::Image* image = _fillImage.Get(); image && _currentState == LoadScreenState::Hiding)
        image->fillOrigin = origin;
}

void ImageFillOutIn::SetFillMethod(Engine::FillMethod method) {
    if (Engine::Image* image = _fillImage.Get()) image->fillMethod = method;
}

void ImageFillOutIn::SetTransitionColor(const Engine::Color& color) {
    if (Engine::Image* image = _fillImage.Get()) image->color = color;
}

float ImageFillOutIn::Progress() const {
    const Engine::Image* image = _fillImage.Get();
    return image ? image->fillAmount : 0.f;
}

void ImageFillOutIn::BeginTransition(bool showing) {
    if (Engine::Image* image = _fillImage.Get()) image->fillOrigin = showing ? _fillInOrigin : _fillOutOrigin;
}

void ImageFillOutIn::ApplyProgress(float p, bool showing) {
    SetFill((showing ? _transitionIn : _transitionOut).Evaluate(p));
}

// The ends bypass the curves, so the fill lands on exactly 1 or 0 even if a curve stops elsewhere.
void ImageFillOutIn::ApplyEnd(bool shown) { SetFill(shown ? 1.f : 0.f); }

void ImageFillOutIn::SetFill(float amount) {
    if (Engine::Image* image = _fillImage.Get()) image->fillAmount = amount;
}

}  // namespace Game::Core

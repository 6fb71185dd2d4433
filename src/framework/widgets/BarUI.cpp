/*
 * Drives the fill of an image, either in one step or through a tween that reads and writes the
 * image's own fill. _fillAmount holds the goal of a change as soon as it begins, so during a tween
 * it runs ahead of the image. Stopping a tween copies the image's fill back, which brings the two
 * together again.
 */
#include "framework/widgets/BarUI.h"

#include <algorithm>

#include "engine/core/Reflect.h"
#include "framework/widgets/EaseField.h"

namespace Game::UI {

void BarUI::Reflect(Engine::FieldVisitor& v) {
    EaseField(v, "ChangeEase", ChangeEase);
    Engine::Field(v, "_fillImage", _fillImage);
}

void BarUI::Init(float fillAmount) {
    // A change still running would overwrite the new fill.
    fillChangeTween.Kill(false);
    _fillAmount = fillAmount;
    SetImageFill(fillAmount);
}

void BarUI::ChangeFill(float fillAmount, float changeTime) {
    const float target = std::clamp(fillAmount, 0.f, 1.f);
    _fillAmount = target;
    // Finishing the old tween first puts the image at the old target, and the new one starts
    // there: with a change to 0.8 still running, a call for 0.2 moves from 0.8 to 0.2.
    fillChangeTween.Kill(true);
    Engine::Image* image = _fillImage.Get();
    if (changeTime > 0 && image) {
        fillChangeTween = Engine::Tweens::To<float>(
                              [this] {
                                  const Engine::Image* i = _fillImage.Get();
                                  return i ? i->fillAmount : _fillAmount;
                              },
                              [this](float fill) { SetImageFill(fill); }, target, changeTime)
                              .SetEase(ChangeEase)
                              .SetTarget(image)
                              .OnComplete([this, target] { SetImageFill(target); });
        return;
    }
    SetImageFill(target);
}

void BarUI::StopFillChange(bool reachTarget) {
    if (!fillChangeTween.IsActive()) return;
    fillChangeTween.Kill(reachTarget);
    if (const Engine::Image* image = _fillImage.Get()) _fillAmount = image->fillAmount;
}

void BarUI::OnDestroy() { StopFillChange(false); }

void BarUI::SetImageFill(float fill) {
    if (Engine::Image* image = _fillImage.Get()) image->fillAmount = fill;
}

}  // namespace Game::UI

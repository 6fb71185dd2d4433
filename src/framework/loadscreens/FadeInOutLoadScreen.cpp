/*
 * Fades a screen by writing one CanvasGroup's alpha, which doubles as the stored progress:
 * Progress reads back whatever the last write left. PrepareReferences has to find the group first,
 * since every later read or write skips a missing one.
 */
#include "framework/loadscreens/FadeInOutLoadScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Game::Core {

void FadeInOutLoadScreen::Reflect(Engine::FieldVisitor& v) {
    LoadScreen::Reflect(v);
    Engine::Field(v, "_backgroundImage", _backgroundImage);
}

void FadeInOutLoadScreen::SetTransitionColor(const Engine::Color& color) {
    if (Engine::Image* image = _backgroundImage.Get()) image->color = color;
}

float FadeInOutLoadScreen::Progress() const {
    const Engine::CanvasGroup* group = _canvasGroup.Get();
    return group ? group->alpha : 0.f;
}

void FadeInOutLoadScreen::PrepareReferences() {
    if (_canvasGroup) return;
    _canvasGroup = gameObject().GetComponent<Engine::CanvasGroup>();
    if (!_canvasGroup)
        Engine::Log::Error("FadeInOutLoadScreen on '{}': the object has no CanvasGroup", gameObject().Path());
}

// Starts the show from nothing, as alpha 0 also puts Progress back to 0.
void FadeInOutLoadScreen::PrepareShow() { SetAlpha(0); }

void FadeInOutLoadScreen::ApplyProgress(float p, bool showing) {
    SetAlpha((showing ? _transitionIn : _transitionOut).Evaluate(p));
}

void FadeInOutLoadScreen::ApplyEnd(bool shown) {
    // Progress counts visibility, so a hide ends at the left end of its curve: with the default
    // linear one, Evaluate(0) gives alpha 0.
    SetAlpha(shown ? _transitionIn.Evaluate(1) : _transitionOut.Evaluate(0));
}

void FadeInOutLoadScreen::ApplyImmediate(bool shown) { SetAlpha(shown ? 1.f : 0.f); }

void FadeInOutLoadScreen::SetAlpha(float alpha) {
    if (Engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = alpha;
}

}  // namespace Game::Core

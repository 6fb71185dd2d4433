/*
 * Builds the screens' tweens out of a getter, a setter and an end value, each tied to the
 * component it changes. The callers add easing, delay and real time to the returned Tween.
 * PunchScale differs: it runs a progress from 0 to 1 and works out the scale from that.
 */
#include "game/screens/UITweens.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace UITweens {

using Engine::Tween;
using Engine::Tweens;

Tween Fade(Engine::CanvasGroup& group, float to, float duration) {
    // The lambdas keep this pointer and not a copy, so the component has to exist for as long as
    // the tween runs.
    Engine::CanvasGroup* g = &group;
    return Tweens::To<float>([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, to, duration)
        .SetTarget(g);
}

Tween Fill(Engine::Image& image, float to, float duration) {
    Engine::Image* i = &image;
    return Tweens::To<float>([i] { return i->fillAmount; }, [i](const float& f) { i->fillAmount = f; }, to, duration)
        .SetTarget(i);
}

Tween Colour(Engine::Graphic& graphic, const Engine::Color& to, float duration) {
    Engine::Graphic* g = &graphic;
    return Tweens::To<Engine::Color>([g] { return g->color; }, [g](const Engine::Color& c) { g->color = c; }, to,
                                     duration)
        .SetTarget(g);
}

Tween Size(Engine::RectTransform& rect, const Engine::Vector2& to, float duration) {
    Engine::RectTransform* r = &rect;
    return Tweens::To<Engine::Vector2>([r] { return r->sizeDelta; },
                                       [r](const Engine::Vector2& s) { r->sizeDelta = s; }, to, duration)
        .SetTarget(r);
}

Tween AnchorPos(Engine::RectTransform& rect, const Engine::Vector2& to, float duration) {
    Engine::RectTransform* r = &rect;
    return Tweens::To<Engine::Vector2>([r] { return r->anchoredPosition; },
                                       [r](const Engine::Vector2& p) { r->anchoredPosition = p; }, to, duration)
        .SetTarget(r);
}

Tween PunchScale(Engine::Transform& t, const Engine::Vector3& punch, float duration) {
    Engine::Transform* target = &t;
    // Taken at the call and not when the tween starts, so this is the scale the swing returns to,
    // even if a delay is added.
    const Engine::Vector3 base = t.localScale();
    return Tweens::To<float>(target, 0.f, 1.f, duration,
                             [target, base, punch](const float& p) {
                                 // Half a sine wave: zero at both ends and full in the middle.
                                 // With a base of 1 and a punch of 0.2, the scale is about 1.14 at
                                 // p = 0.25, 1.2 at 0.5 and back to 1 at p = 1.
                                 target->SetLocalScale(base + punch * std::sin(std::numbers::pi_v<float> * p));
                             })
        .SetEase(Engine::Ease::Linear);
}

}  // namespace UITweens

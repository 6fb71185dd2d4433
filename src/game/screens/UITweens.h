#pragma once
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Transform;
}  // namespace Engine

// Tweens of UI values. Each starts from the value it finds when it starts and has the changed
// component as its target, so Tweens::Kill on that component stops it. Game time unless the caller
// asks for real time.
namespace UITweens {

Engine::Tween Fade(Engine::CanvasGroup& group, float to, float duration);
Engine::Tween Fill(Engine::Image& image, float to, float duration);
Engine::Tween Colour(Engine::Graphic& graphic, const Engine::Color& to, float duration);
Engine::Tween Size(Engine::RectTransform& rect, const Engine::Vector2& to, float duration);
Engine::Tween AnchorPos(Engine::RectTransform& rect, const Engine::Vector2& to, float duration);
// Out to the current scale plus `punch` and back to it, in one smooth swing.
Engine::Tween PunchScale(Engine::Transform& t, const Engine::Vector3& punch, float duration);

}  // namespace UITweens

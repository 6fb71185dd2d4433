#pragma once
#include "engine/core/ClassState.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/helpers/NewestInstance.h"

// Sets up the level canvas's scaler and shows the creature's state at the screen's edges: the stealth
// vignette while no guard holds it frozen (the slow-motion glow fades by itself: feel/SlowMoVignette).
class MainCanvas final : public Engine::Component, public Game::Core::NewestInstance<MainCanvas> {
    VELMORA_COMPONENT(MainCanvas)
public:
    // The newest canvas's rectangle.
    static Engine::RectTransform* Rect() { return t.Get(); }

    Engine::Ref<Engine::CanvasScaler> canvasScaler;
    Engine::Vector2 mobileRefRes{1080, 1920};
    float mobileMatchWidthHeight = 1;  // 0 fits the width, 1 the height
    Engine::Ref<Engine::GameObject> vignetteStealth;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    void OnFreeze() { Show(vignetteStealth, false); }
    void OnUnfreeze() { Show(vignetteStealth, true); }
    static void Show(const Engine::Ref<Engine::GameObject>& vignette, bool shown);

    static inline Engine::Ref<Engine::RectTransform> t;
    static const Engine::ClassState classState;
};

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Instances.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

// Sets up the level canvas's scaler and shows the creature's state at the screen's edges: the stealth
// vignette while no guard holds it frozen (the slow-motion glow fades by itself: feel/SlowMoVignette).
class MainCanvas final : public Engine::Component, public Engine::NewestInstance<MainCanvas> {
    VELMORA_COMPONENT(MainCanvas)
public:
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
};

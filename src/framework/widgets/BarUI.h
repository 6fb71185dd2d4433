#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ease.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "engine/ui/Image.h"

namespace Game::UI {

// A fill bar: an image in fill mode whose fill is set at once or changed smoothly.
class BarUI : public Engine::Component {
    VELMORA_COMPONENT(BarUI)
public:
    Engine::Ease ChangeEase = Engine::Ease::InOutSine;

    float FillAmount() const { return _fillAmount; }

    // Sets the fill at once, as given (unclamped), dropping a running change.
    virtual void Init(float fillAmount);
    // Clamps to 0..1; a running change first jumps to its end. Over changeTime seconds of game time
    // when above 0, else at once.
    virtual void ChangeFill(float fillAmount, float changeTime = 0);
    virtual void StopFillChange(bool reachTarget);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

    Engine::Ref<Engine::Image> _fillImage;
    float _fillAmount = 0;
    Engine::Tween fillChangeTween;

private:
    void SetImageFill(float fill);
};

}  // namespace Game::UI

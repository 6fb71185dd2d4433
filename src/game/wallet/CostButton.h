#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/wallet/Cost.h"

namespace Game {

class CurrenciesSettingsSO;

// A button that shows a cost and can be pressed only while the wallet can pay it (and it is not
// blocked).
class CostButton final : public Engine::Component {
    VELMORA_COMPONENT(CostButton)
public:
    Engine::Event<> OnClick;

    const Core::Cost& Cost() const { return _cost; }
    // A blocked button keeps its pressable state; an unaffordable one is never made pressable.
    void SetInteractable(bool isInteractable);
    void SetCost(Core::Currencies type, float value);
    // Takes effect at the next SetInteractable.
    void SetBlock(bool isBlocked) { _isBlocked = isBlocked; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    bool IsResourceEnought() const;
    void RefreshView();
    void RaiseOnClick() { OnClick.Invoke(); }
    void RefreshInteractableOnCurrencyUpdated(float cashAmount, float cashDeltaChange, Core::Currencies currency);

    CurrenciesSettingsSO* _currenciesSettings = nullptr;
    Core::Cost _cost;
    Engine::Ref<Engine::Image> _costIcon;
    Engine::Ref<Engine::TextGraphic> _costText;
    Engine::Ref<Engine::Button> _button;
    bool _isBlocked = false;
};

}  // namespace Game

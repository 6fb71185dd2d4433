/*
 * Declares a balance display that adds a currency choice and an optional icon to the text counting
 * of its base class.
 */
#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "framework/widgets/TextValueUpdater.h"
#include "game/wallet/CurrenciesSettingsSO.h"

namespace Game::UI {

// Shows one currency's balance and counts to each change.
class CashValueUpdater final : public TextValueUpdater {
    VELMORA_COMPONENT(CashValueUpdater)
public:
    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateCashUI(float cash, float delta, Core::Currencies currency);

    // Used only for the icon; when null the image keeps its look and the balance still shows.
    CurrenciesSettingsSO* _currencySettings = nullptr;
    Core::Currencies _currency = Core::Currencies::Cash;
    Engine::Ref<Engine::Image> _icon;
};

}  // namespace Game::UI

/*
 * Shows the wallet's balance of one currency as text and draws that currency's icon. The icon is
 * set once on waking, the number is read afresh on each enable, and wallet events keep it current
 * until disable.
 */
#include "game/wallet/CashValueUpdater.h"

#include "engine/core/Reflect.h"
#include "game/wallet/CashManager.h"

namespace Game::UI {

void CashValueUpdater::Reflect(Engine::FieldVisitor& v) {
    TextValueUpdater::Reflect(v);
    Engine::Field(v, "_currencySettings", _currencySettings);
    Engine::Field(v, "_currency", _currency);
    Engine::Field(v, "_icon", _icon);
}

void CashValueUpdater::Awake() {
    TextValueUpdater::Awake();
    if (Engine::Image* icon = _icon.Get(); icon && _currencySettings)
        _currencySettings->GetCurrencyIconByType(_currency).ApplyTo(*icon);
}

void CashValueUpdater::OnEnable() {
    // Balance events raised while disabled are missed, so the amount is read again here.
    SetStartValue(Core::CashManager::Instance()->GetAmount(_currency));
    Core::CashManager::OnCurrencyUpdated.Add(this, &CashValueUpdater::UpdateCashUI);
}

void CashValueUpdater::OnDisable() {
    Core::CashManager::OnCurrencyUpdated.Remove(this, &CashValueUpdater::UpdateCashUI);
}

void CashValueUpdater::UpdateCashUI(float cash, float delta, Core::Currencies currency) {
    if (currency != _currency) return;
    // A delta of 0 leaves no change to animate, so the text jumps to the balance.
    if (delta != 0)
        UpdateTextSmooth(cash, ChangeDuration());
    else
        UpdateTextInstant(cash);
}

}  // namespace Game::UI

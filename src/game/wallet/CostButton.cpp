/*
 * Draws a price on a button and switches the button as the wallet's balance crosses that price.
 * Waking draws the price, subscribes to balance changes and sets the first state. SetCost and
 * later events take the same route through SetInteractable, which decides on blocking and
 * affordability.
 */
#include "game/wallet/CostButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "framework/widgets/ValueFormat.h"
#include "game/wallet/CashManager.h"

namespace Game {

void CostButton::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_currenciesSettings", _currenciesSettings);
    Engine::Field(v, "_cost", _cost);
    Engine::Field(v, "_costIcon", _costIcon);
    Engine::Field(v, "_costText", _costText);
    Engine::Field(v, "_isBlocked", _isBlocked);
}

void CostButton::Awake() {
    _button = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get())
        button->onClick.Add(this, &CostButton::RaiseOnClick);
    else
        Engine::Log::Error("CostButton '{}': no Button on the object", gameObject().Path());
    RefreshView();
    Core::CashManager::OnCurrencyUpdated.Add(this, &CostButton::RefreshInteractableOnCurrencyUpdated);
    SetInteractable(IsResourceEnought());
}

bool CostButton::IsResourceEnought() const { return Core::CashManager::Instance()->IsEnough(_cost); }

void CostButton::SetInteractable(bool isInteractable) {
    if (_isBlocked) return;
    // Just a request to enable is checked against the wallet: with a cost of 50 and a balance of
    // 30, true changes nothing, while false still disables an unblocked button.
    if (isInteractable && !IsResourceEnought()) return;
    if (Engine::Button* button = _button.Get()) button->interactable = isInteractable;
}

void CostButton::SetCost(Core::Currencies type, float value) {
    _cost = {type, value};
    RefreshView();
    SetInteractable(IsResourceEnought());
}

void CostButton::RefreshView() {
    if (Engine::Image* icon = _costIcon.Get(); icon && _currenciesSettings)
        _currenciesSettings->GetCurrencyIconByType(_cost.Type).ApplyTo(*icon);
    if (Engine::TextGraphic* text = _costText.Get()) {
        std::string shown;
        UI::FormatValue(_cost.Value, "0", shown);
        text->SetText(std::move(shown));
    }
}

// Events of other currencies are ignored. For a cost of 50, an event with 49 disables the button
// and one with 50 enables it, provided the wallet agrees.
void CostButton::RefreshInteractableOnCurrencyUpdated(float cashAmount, float, Core::Currencies currency) {
    if (currency == _cost.Type) SetInteractable(cashAmount >= _cost.Value);
}

}  // namespace Game

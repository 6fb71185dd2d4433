#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "framework/helpers/MonoSingleton.h"
#include "game/save/SaveData.h"
#include "game/save/SaveDictionary.h"
#include "game/wallet/Cost.h"
#include "game/wallet/CurrenciesSettingsSO.h"

namespace Game::Core {

class SaveSystem;

// The wallet: a working balance per currency, an event on every change, and copies into the save
// record on request ("store" writes the record in memory; it reaches the disk at the next focus loss).
class CashManager final : public MonoSingleton<CashManager> {
    VELMORA_COMPONENT(CashManager)
public:
    // (balance, delta, currency): a balance changed or was reset. Spending gives the positive amount.
    static inline Engine::Event<float, float, Currencies> OnCurrencyUpdated{"CashManager.OnCurrencyUpdated"};
    static inline Engine::Event<Currencies> OnNotEnoughCurrency{"CashManager.OnNotEnoughCurrency"};

    float GetAmount(Currencies currency) const;
    void SaveStates();
    // Takes the stored balance back wherever the working one differs.
    void ResetStates();
    void Add(float amount, Currencies currency);
    void Add(const Cost& cost) { Add(cost.Value, cost.Type); }
    void AddAndSave(float amount, Currencies currency);
    void AddAndSave(const Cost& cost) { AddAndSave(cost.Value, cost.Type); }
    void AddWithoutUpdateEvent(float amount, Currencies currency, bool withSave);
    void AddWithoutUpdateEvent(const Cost& cost, bool withSave) {
        AddWithoutUpdateEvent(cost.Value, cost.Type, withSave);
    }
    // Unchecked: a balance may go below 0.
    void Spend(float amount, Currencies currency);
    void Spend(const Cost& cost) { Spend(cost.Value, cost.Type); }
    void SpendAndSave(float amount, Currencies currency);
    void SpendAndSave(const Cost& cost) { SpendAndSave(cost.Value, cost.Type); }
    bool IsEnough(float forAmount, Currencies currency) const { return forAmount <= GetAmount(currency); }
    bool IsEnough(const Cost& cost) const { return IsEnough(cost.Value, cost.Type); }
    // Refuses, raising OnNotEnoughCurrency, when the amount is above the balance.
    bool TrySpend(float amount, Currencies currency, bool withSave);
    bool TrySpend(const Cost& cost, bool withSave) { return TrySpend(cost.Value, cost.Type, withSave); }

    const CurrenciesSettingsSO* Settings() const { return _currenciesSettings; }
    void Reflect(Engine::FieldVisitor& v) override;
    void ReflectPlayState(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    SaveData& Record();
    // The wallet's part of the record, read only: writes go through Store.
    const SaveDictionary<Currencies, float>& Stored();
    void Store(Currencies currency);
    void Store(Currencies currency, float amount);

    Engine::Ref<SaveSystem> _save;
    SaveDictionary<Currencies, float> _currencies;
    CurrenciesSettingsSO* _currenciesSettings = nullptr;
    std::vector<Currencies> _allCurrencies;
};

}  // namespace Game::Core

/*
 * Keeps the player's balances in memory and copies them to the save record on request. Awake loads
 * the record, opening a wallet with the starting amounts if there is none. Add and Spend change
 * only the live balance and announce it; the Store calls, SaveStates and the saving variants write
 * it to the record, and ResetStates returns to what was last stored there.
 */
#include "game/wallet/CashManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/save/SaveMoney.h"
#include "game/save/SaveSystem.h"

namespace Game::Core {

void CashManager::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "_currenciesSettings", _currenciesSettings); }

void CashManager::ReflectPlayState(Engine::FieldVisitor& v) {
    ForEachEnumValue<Currencies>([&](Currencies currency, std::string_view name) {
        // The visitor gets a local copy, so writing to the field does not change the balance.
        float amount = GetAmount(currency);
        Engine::Field(v, name, amount);
    });
}

void CashManager::Awake() {
    MonoSingleton::Awake();
    // An object the base class has marked for removal must not outlive the scene or touch the
    // save.
    if (_awakeDestroyObj) return;
    Engine::DontDestroyOnLoad(gameObject());
    _save = SaveSystem::Instance();
    const SaveDictionary<Currencies, float>& stored = Stored();
    _currencies = stored;
    _allCurrencies.clear();
    ForEachEnumValue<Currencies>([&](Currencies currency, std::string_view) {
        _allCurrencies.push_back(currency);
        // A currency the save does not know yet gets an entry of 0 both here and in the record.
        if (!_currencies.Contains(currency)) _currencies[currency] = 0;
        if (!stored.Contains(currency)) Store(currency, 0);
    });
}

// Announces the loaded balance with a change of 0, for Cash only.
void CashManager::Start() { OnCurrencyUpdated.Invoke(GetAmount(Currencies::Cash), 0, Currencies::Cash); }

SaveData& CashManager::Record() {
    SaveSystem* save = _save.Get();
    if (!save) _save = save = SaveSystem::Instance();
    return save->Data();
}

const SaveDictionary<Currencies, float>& CashManager::Stored() {
    SaveData& record = Record();
    // Starting amounts are used only while the record has no wallet; an existing one is not topped
    // up.
    if (!record.Currencies) {
        if (!_currenciesSettings)
            Engine::Log::Error("CashManager '{}': _currenciesSettings is not set; every currency starts at 0",
                               gameObject().Path());
        OpenWallet(record, _currenciesSettings ? _currenciesSettings->GenerateStartCurrencies()
                                               : SaveDictionary<Currencies, float>{});
    }
    return *record.Currencies;
}

void CashManager::Store(Currencies currency, float amount) {
    Stored();  // made from the starting amounts, if this is the first write
    StoreBalance(Record(), currency, amount);
}

void CashManager::Store(Currencies currency) { Store(currency, GetAmount(currency)); }

float CashManager::GetAmount(Currencies currency) const {
    const float* amount = _currencies.Find(currency);
    return amount ? *amount : 0.f;
}

void CashManager::SaveStates() {
    for (const auto& [currency, amount] : _currencies) Store(currency, amount);
}

void CashManager::ResetStates() {
    for (Currencies currency : _allCurrencies) {
        const float* held = Stored().Find(currency);
        // Copied out before Store, which may add an entry to the dictionary held points into.
        const float value = held ? *held : 0.f;
        if (!held) Store(currency, 0);
        // Only balances that really change are announced. With 120 live and 100 stored, listeners
        // get 100 and a change of 0, not -20.
        if (GetAmount(currency) == value) continue;
        _currencies[currency] = value;
        OnCurrencyUpdated.Invoke(value, 0, currency);
    }
}

void CashManager::Add(float amount, Currencies currency) {
    _currencies[currency] += amount;
    OnCurrencyUpdated.Invoke(_currencies[currency], amount, currency);
}

void CashManager::AddAndSave(float amount, Currencies currency) {
    Add(amount, currency);
    // Runs after the listeners and reads the balance again, so a change they make is stored too.
    Store(currency);
}

void CashManager::AddWithoutUpdateEvent(float amount, Currencies currency, bool withSave) {
    // Raises no event, so displays stay as they are until the next update. Without withSave,
    // ResetStates would undo the change.
    _currencies[currency] += amount;
    if (withSave) Store(currency);
}

void CashManager::Spend(float amount, Currencies currency) {
    // Takes the amount unchecked; TrySpend is the variant that compares first. Listeners get the
    // amount as passed in, not negated: 30 from 100 announces 70 and 30.
    _currencies[currency] -= amount;
    OnCurrencyUpdated.Invoke(_currencies[currency], amount, currency);
}

void CashManager::SpendAndSave(float amount, Currencies currency) {
    Spend(amount, currency);
    Store(currency);
}

bool CashManager::TrySpend(float amount, Currencies currency, bool withSave) {
    // Spending the exact balance is allowed: 50 of 50 leaves 0. A refusal changes nothing and only
    // raises OnNotEnoughCurrency.
    if (amount > GetAmount(currency)) {
        OnNotEnoughCurrency.Invoke(currency);
        return false;
    }
    Spend(amount, currency);
    if (withSave) Store(currency);
    return true;
}

}  // namespace Game::Core

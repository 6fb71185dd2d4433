/*
 * Sets cash and wallet balances in a save record; StoreBalance relies on OpenWallet leaving an
 * existing wallet, and thus its other balances, alone.
 */
#include "game/save/SaveMoney.h"

namespace Game {

void StoreCash(SaveData& record, int cash) { record.Cash = cash; }

void OpenWallet(SaveData& record, const SaveDictionary<Core::Currencies, float>& start) {
    if (!record.Currencies) record.Currencies = start;
}

void StoreBalance(SaveData& record, Core::Currencies currency, float amount) {
    OpenWallet(record, {});
    (*record.Currencies)[currency] = amount;
}

}  // namespace Game

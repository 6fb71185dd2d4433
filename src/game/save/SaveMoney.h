#pragma once
#include "game/save/SaveData.h"

namespace Game {

// Money reaches the save record only through these (reading it is free; the loader's range mend is
// the one other writer): the banked cash of the level flow, and the currency wallet's balances.
void StoreCash(SaveData& record, int cash);
// Makes the wallet's part of the record, holding `start`, if the record has none yet.
void OpenWallet(SaveData& record, const SaveDictionary<Core::Currencies, float>& start);
// One balance of the wallet; the wallet's part is made empty first if there is none.
void StoreBalance(SaveData& record, Core::Currencies currency, float amount);

}  // namespace Game

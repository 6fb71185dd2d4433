/*
 * Looks up per-currency settings in a list that data supplies, builds the opening balances from it
 * and checks it for bad entries. Lookup and opening balances both take the first entry of a
 * currency, and Validate reports a second one.
 */
#include "game/wallet/CurrenciesSettingsSO.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Game {

const CurrencySettings& CurrenciesSettingsSO::GetSettings(Core::Currencies currency) const {
    // Static, because the method returns a reference that must outlive the call.
    static const CurrencySettings none;
    auto it = std::find_if(CurrenciesData.begin(), CurrenciesData.end(),
                           [currency](const CurrencyEntry& e) { return e.Currency == currency; });
    return it == CurrenciesData.end() ? none : it->Settings;
}

SaveDictionary<Core::Currencies, float> CurrenciesSettingsSO::GenerateStartCurrencies() const {
    SaveDictionary<Core::Currencies, float> start;
    ForEachEnumValue<Core::Currencies>([&](Core::Currencies currency, std::string_view) {
        for (const CurrencyEntry& data : CurrenciesData)
            if (data.Currency == currency) {
                // A currency with no entry gets no key here, rather than a key with 0.
                start[currency] = data.Settings.StartValue;
                break;
            }
    });
    return start;
}

std::string CurrenciesSettingsSO::Validate() const {
    for (size_t i = 0; i < CurrenciesData.size(); ++i) {
        const CurrencyEntry& entry = CurrenciesData[i];
        if (!std::isfinite(entry.Settings.StartValue))
            return fmt::format("CurrenciesData[{}].Settings.StartValue: not a finite number", i);
        // Compares with earlier entries only, so the later duplicate is named: if entries 1 and 3
        // match, the message gives 3.
        for (size_t j = 0; j < i; ++j)
            if (CurrenciesData[j].Currency == entry.Currency)
                return fmt::format("CurrenciesData[{}].Currency: {} is listed twice", i,
                                   Engine::EnumName(entry.Currency));
    }
    return {};
}

}  // namespace Game

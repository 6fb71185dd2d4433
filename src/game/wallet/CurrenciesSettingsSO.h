#pragma once
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Image.h"
#include "game/save/SaveDictionary.h"
#include "game/save/SaveEnums.h"

namespace Game {

// How a currency's icon is drawn: the UI has shapes and colours rather than pictures.
struct CurrencyIcon {
    Engine::ImageShape Shape = Engine::ImageShape::Circle;
    Engine::Color Color{1, 0.8f, 0.2f, 1};

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "Shape", Shape);
        Engine::Field(v, "Color", Color);
    }
    void ApplyTo(Engine::Image& image) const {
        image.shape = Shape;
        image.color = Color;
    }
};

struct CurrencySettings {
    float StartValue = 0;
    CurrencyIcon Icon;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "StartValue", StartValue);
        Engine::Field(v, "Icon", Icon);
    }
};

// One entry of the currency table as data lists it.
struct CurrencyEntry {
    Core::Currencies Currency = Core::Currencies::Cash;
    CurrencySettings Settings;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "Currency", Currency);
        Engine::Field(v, "Settings", Settings);
    }
};

// The start balance and icon of each currency.
class CurrenciesSettingsSO final : public Engine::Asset {
    VELMORA_ASSET(CurrenciesSettingsSO)
public:
    std::vector<CurrencyEntry> CurrenciesData;

    // The entry of a currency; a currency without one reads as start value 0 and the default icon.
    const CurrencySettings& GetSettings(Core::Currencies currency) const;
    const CurrencySettings& operator[](Core::Currencies currency) const { return GetSettings(currency); }
    const CurrencyIcon& GetCurrencyIconByType(Core::Currencies type) const { return GetSettings(type).Icon; }
    // StartValue of every entry, in the enumeration's order.
    SaveDictionary<Core::Currencies, float> GenerateStartCurrencies() const;

    void Reflect(Engine::FieldVisitor& v) override { Engine::Field(v, "CurrenciesData", CurrenciesData); }
    std::string Validate() const override;
};

}  // namespace Game

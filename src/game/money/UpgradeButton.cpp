/*
 * Runs one upgrade's purchase control from its start-up to each press. Awake takes the held level
 * from the save record, and Refresh turns it into the shown level, the price and the maxed-out
 * state. A press reads the balance from MoneyManager but does not change it here: the purchase
 * goes out as an event carrying the price, and Refresh then prepares the next level.
 */
#include "game/money/UpgradeButton.h"

#include <string>

#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "game/localization/StringTable.h"
#include "game/model/MirkUpgradeSettings.h"
#include "game/money/MoneyManager.h"
#include "game/player/PlayerSettings.h"
#include "game/save/SaveSystem.h"

namespace {
Game::SaveData& Record() { return Game::Core::SaveSystem::Instance()->Data(); }
}  // namespace

void UpgradeButton::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "mirkUpgradeType", mirkUpgradeType);
    Engine::Field(v, "maxPanel", maxPanel);
    Engine::Field(v, "disabledView", disabledView);
    Engine::Field(v, "priceText", priceText);
    Engine::Field(v, "levelText", levelText);
    Engine::Field(v, "button", button);
}

void UpgradeButton::Awake() {
    for (auto [name, missing] : {std::pair{"priceText", !priceText}, {"levelText", !levelText}})
        if (missing) Engine::Log::Error("UpgradeButton on '{}': field '{}' names no text", gameObject().Path(), name);
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* press = button.Get()) press->onClick.Add(this, &UpgradeButton::OnClick);
    else Engine::Log::Error("UpgradeButton on '{}': no Button to press", gameObject().Path());
    const int* held = Record().UpgradeLevels.Find(mirkUpgradeType);
    // An upgrade with no entry in the record counts as level 0, which the label shows as 1.
    level = held ? *held : 0;
    Refresh();
}

const MirkUpgradeSettings* UpgradeButton::Upgrades() const {
    const GlobalSettings* settings = Game::PlayerSettings(*this);
    return settings ? settings->MirkUpgradeSettings : nullptr;
}

void UpgradeButton::Refresh() {
    maxedOut = SetLevelAndCheckForMax();
    if (!maxedOut) UpdatePrice();
}

bool UpgradeButton::SetLevelAndCheckForMax() {
    if (Engine::TextGraphic* text = levelText.Get()) text->SetText(Localization::StringTable::Translate("upgrade.level") + " " + std::to_string(level + 1));
    const MirkUpgradeSettings* upgrades = Upgrades();
    const ::UpgradeSettings* table = upgrades ? upgrades->GetUpgradeSettings(mirkUpgradeType) : nullptr;
    // The highest level is the table's last row: with 5 rows, level 3 still has a next one and
    // level 4 does not. The size is cast to int before subtracting, so an empty table gives -1 and
    // counts as maxed out instead of wrapping to a huge number.
    if (table && level < static_cast<int>(table->UpgradeLevels.size()) - 1) return false;
    if (Engine::GameObject* panel = maxPanel.Get(); panel && table) panel->SetActive(true);
    if (Engine::GameObject* view = disabledView.Get()) view->SetActive(true);
    return true;
}

void UpgradeButton::UpdatePrice() {
    const MirkUpgradeSettings* upgrades = Upgrades();
    price = upgrades ? upgrades->GetPriceAtLevel(mirkUpgradeType, level + 1) : 0;
    if (Engine::TextGraphic* text = priceText.Get()) text->SetText(std::to_string(price));
}

void UpgradeButton::OnClick() {
    Engine::Transform& t = transform();
    Engine::Tweens::Kill(&t);
    // A tween killed halfway leaves the scale below 1, so it is put back before the next one
    // starts from it.
    t.SetLocalScale(Engine::Vector3{1});
    Engine::Tweens::Scale(t, 0.93f, 0.15f).SetEase(Engine::Ease::InOutSine).SetLoops(2, Engine::LoopType::Yoyo);
    // A level past the table's last row would read as 0: no speed, no health. The disabled view should
    // keep the press away, but a press that gets through must not buy it.
    if (maxedOut) return;
    const MoneyManager* bank = MoneyManager::Instance();
    if (!bank) {
        Engine::Log::Error("UpgradeButton on '{}': no MoneyManager in the scene to pay with", gameObject().Path());
        return;
    }
    if (bank->Money() < price) return;
    ++level;
    Record().UpgradeLevels[mirkUpgradeType] = level;
    // The record already holds the new level when listeners run. Refresh must come after the
    // event, because it overwrites the price just paid with that of the next level.
    OnUpgradeBought.Invoke(price, mirkUpgradeType);
    Refresh();
}

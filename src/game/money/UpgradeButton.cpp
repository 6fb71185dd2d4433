/*
 * Runs one upgrade card from its saved level to the purchase. Awake reads the level from the save
 * record and Refresh derives from it the text, the price and whether the card is maxed out. A
 * press that the bank covers raises the level, stores it and announces the cost, then Refresh runs
 * again. The static money channel reaches this card on a change of the banked amount, so a
 * purchase made elsewhere also updates its dimming.
 */
#include "game/money/UpgradeButton.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Ease.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/StringTable.h"
#include "game/model/MirkUpgradeSettings.h"
#include "game/money/MoneyManager.h"
#include "game/money/UpgradeEffect.h"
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
    Engine::Field(v, "effectText", effectText);
    Engine::Field(v, "cardGroup", cardGroup);
}

void UpgradeButton::Awake() {
    for (auto [name, missing] : {std::pair{"priceText", !priceText}, {"levelText", !levelText}})
        if (missing) Engine::Log::Error("UpgradeButton on '{}': field '{}' names no text", gameObject().Path(), name);
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    if (Engine::Button* press = button.Get())
        press->onClick.Add(this, &UpgradeButton::OnClick);
    else
        Engine::Log::Error("UpgradeButton on '{}': no Button to press", gameObject().Path());
    // Taken before Refresh, which may already grey the text; read later, the grey could be kept as
    // the normal colour.
    if (const Engine::TextGraphic* text = priceText.Get()) priceColor = text->color;
    const int* held = Record().UpgradeLevels.Find(mirkUpgradeType);
    level = held ? *held : 0;
    Refresh();
    MoneyManager::OnMoneyUpdated.Add(this, &UpgradeButton::ShowAffordable);
}

// The money manager of the level may wake after the cards.
void UpgradeButton::Start() {
    if (const MoneyManager* bank = MoneyManager::Instance()) ShowAffordable(bank->Money());
}

// The delayed text call is tied to this component and the shake to the rect, so both are killed;
// either would otherwise run on a destroyed object.
void UpgradeButton::OnDestroy() {
    MoneyManager::OnMoneyUpdated.RemoveAll(this);
    Engine::Tweens::Kill(this);
    if (Engine::RectTransform* rect = gameObject().GetComponent<Engine::RectTransform>()) Engine::Tweens::Kill(rect);
}

void UpgradeButton::ShowAffordable(int bank) {
    // A maxed-out card counts as affordable whatever its last price was, so it is never dimmed for
    // lack of money.
    affordable = maxedOut || bank >= price;
    const bool dim = !maxedOut && !affordable;
    if (Engine::CanvasGroup* group = cardGroup.Get()) group->alpha = dim ? kDimmedAlpha : 1;
    if (Engine::TextGraphic* text = priceText.Get())
        text->color = dim ? Engine::Color{0.62f, 0.62f, 0.68f, 1} : priceColor;
}

void UpgradeButton::ShowEffect() {
    Engine::TextGraphic* text = effectText.Get();
    if (!text) return;
    const MirkUpgradeSettings* upgrades = Upgrades();
    // A maxed-out card, or one without upgrade tables, gets an empty text, which also clears what
    // stood there before.
    text->SetText(upgrades && !maxedOut ? UpgradeEffectText(*upgrades, mirkUpgradeType, level) : std::string());
    text->color = {0.55f, 0.9f, 0.8f, 1};
}

void UpgradeButton::ShowMissing(int missing) {
    Engine::TextGraphic* text = effectText.Get();
    if (!text) return;
    text->SetText(WithValue(Localization::StringTable::Translate("upgrade.need"), std::to_string(missing)));
    text->color = {1, 0.45f, 0.4f, 1};
    // Drops the pending return to the effect text, so a second refused press shows its message for
    // the full 1.5 seconds instead of losing it when the first call fires.
    Engine::Tweens::Kill(this);
    Engine::Tweens::DelayedCall(
        kMissingShownFor, [this] { ShowEffect(); }, true)
        .SetTarget(this);
}

// A short sideways shake of the card's face that dies out where it started.
void UpgradeButton::Shake() {
    Engine::RectTransform* rect = gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    // An earlier shake has to end before the position is read: a base taken mid-swing would become
    // the new resting place, and repeated presses would make the card drift.
    Engine::Tweens::Kill(rect, true);
    const Engine::Vector2 base = rect->anchoredPosition;
    Engine::Tweens::To<float>(rect, 0.f, 1.f, kShakeTime,
                              [rect, base](const float& p) {
                                  // Three full swings under a fading amplitude: at p = 1/12 the
                                  // sine is 1 and the offset 18 * 11/12 = 16.5, while at p = 1 the
                                  // factor (1 - p) is 0 and the card rests on its base.
                                  const float swing = 18 * (1 - p) * std::sin(p * 6 * std::numbers::pi_v<float>);
                                  rect->anchoredPosition = base + Engine::Vector2{swing, 0};
                              })
        .SetEase(Engine::Ease::Linear)
        .SetRealTime();
}

const MirkUpgradeSettings* UpgradeButton::Upgrades() const {
    const GlobalSettings* settings = Game::PlayerSettings(*this);
    return settings ? settings->MirkUpgradeSettings : nullptr;
}

void UpgradeButton::Refresh() {
    maxedOut = SetLevelAndCheckForMax();
    if (!maxedOut) UpdatePrice();
    ShowEffect();
    if (const MoneyManager* bank = MoneyManager::Instance()) ShowAffordable(bank->Money());
}

bool UpgradeButton::SetLevelAndCheckForMax() {
    if (Engine::TextGraphic* text = levelText.Get())
        text->SetText(Localization::StringTable::Translate("upgrade.level") + " " + std::to_string(level + 1));
    const MirkUpgradeSettings* upgrades = Upgrades();
    const ::UpgradeSettings* table = upgrades ? upgrades->GetUpgradeSettings(mirkUpgradeType) : nullptr;
    // Rows are counted from 0, so with three rows level 1 can still rise (1 < 2) and level 2
    // cannot. Without a table the upgrade also counts as maxed out, but only the disabled view
    // appears.
    if (table && level < static_cast<int>(table->UpgradeLevels.size()) - 1) return false;
    if (Engine::GameObject* panel = maxPanel.Get(); panel && table) panel->SetActive(true);
    if (Engine::GameObject* view = disabledView.Get()) view->SetActive(true);
    return true;
}

void UpgradeButton::UpdatePrice() {
    const MirkUpgradeSettings* upgrades = Upgrades();
    // The cost of a step stands in the row it leads to: going from level 0 to 1 costs what row 1
    // says.
    price = upgrades ? upgrades->GetPriceAtLevel(mirkUpgradeType, level + 1) : 0;
    if (Engine::TextGraphic* text = priceText.Get()) text->SetText(std::to_string(price));
}

void UpgradeButton::OnClick() {
    Engine::Transform& t = transform();
    // A quick second press starts again from full size; otherwise the tween would begin at a
    // shrunken scale and return to that one.
    Engine::Tweens::Kill(&t);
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
    if (bank->Money() < price) {
        Shake();
        ShowMissing(price - bank->Money());
        return;
    }
    ++level;
    // The level is stored before the announcement, so listeners that read the record find the new
    // one. The price must still be the old one here, since it is what gets paid.
    Record().UpgradeLevels[mirkUpgradeType] = level;
    OnUpgradeBought.Invoke(price, mirkUpgradeType);
    // During the announcement the money channel judged the card by the old price. With 100 banked,
    // a price of 60 and a next price of 30, the remaining 40 looked too little; this corrects it.
    Refresh();
}

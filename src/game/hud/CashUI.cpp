/*
 * Writes the level's money into the label at start and on each money event, which also restarts
 * the pop.
 */
#include "game/hud/CashUI.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/money/MoneyManager.h"
#include "game/screens/UITweens.h"

void CashUI::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "text", text); }

void CashUI::Start() {
    MoneyManager::OnLevelMoneyUpdated.Add(this, &CashUI::OnLevelMoneyUpdated);
    WriteText();
}

void CashUI::WriteText() {
    Engine::TextGraphic* label = text.Get();
    const MoneyManager* money = MoneyManager::Instance();
    if (!label) return;
    label->SetText(std::to_string(money ? money->LevelMoney() : 0));
    // The first write keeps the original size; later writes measure from it, so shrinking never
    // adds up.
    if (baseFontSize == 0) baseFontSize = label->fontSize;
    label->fontSize = baseFontSize;
    const float room = label->rectTransform() ? label->rectTransform()->rect().width : 0;
    const float wanted = label->preferredWidth();
    // Size 40 with room for 100 and a wanted width of 160 gives 25.
    if (room > 0 && wanted > room) label->fontSize = std::max(1, static_cast<int>(baseFontSize * room / wanted));
}

void CashUI::OnLevelMoneyUpdated(int /*amount*/) {
    WriteText();
    Engine::TextGraphic* label = text.Get();
    if (!label) return;
    Engine::Transform& t = label->transform();
    // A change during a pop would otherwise start from a half-grown scale.
    Engine::Tweens::Kill(&t);
    t.SetLocalScale(Engine::Vector3{1});
    UITweens::PunchScale(t, Engine::Vector3{kPunch}, kPunchTime);
}

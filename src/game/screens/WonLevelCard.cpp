/*
 * Shows a summary after a won level and holds the iris back until it has been seen. During play it
 * listens for guard deaths and coin pick-ups; a win switches the panel on and brings the card in.
 * The first LateUpdate after that writes the numbers, and later ones watch the clock. The card
 * ends by itself at showTime or by an earlier skip, and both ways raise OnFinished, on which
 * LevelTransitionUI closes.
 */
#include "game/screens/WonLevelCard.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "game/enemies/BaseEnemy.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/level/PickUpCoin.h"
#include "game/localization/StringTable.h"
#include "game/money/MoneyManager.h"
#include "game/screens/UITweens.h"

namespace {
constexpr float kFadeIn = 0.25f;
constexpr float kPopFrom = 0.85f;

void Put(const Engine::Ref<Engine::TextGraphic>& label, std::string text) {
    if (Engine::TextGraphic* l = label.Get()) l->SetText(std::move(text));
}

// The table's text with "{0}" standing for `value`.
std::string WithValue(std::string_view key, const std::string& value) {
    std::string text = Localization::StringTable::Translate(key);
    // Only the first "{0}" is replaced: "Level {0}" with 7 gives "Level 7". A text without the
    // mark comes back unchanged.
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

void WonLevelCard::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "panel", panel);
    Engine::Field(v, "canvasGroup", canvasGroup);
    Engine::Field(v, "card", card);
    Engine::Field(v, "title", title);
    Engine::Field(v, "kills", kills);
    Engine::Field(v, "coins", coins);
    Engine::Field(v, "earned", earned);
    Engine::Field(v, "bank", bank);
    Engine::Field(v, "skip", skip);
    Engine::Field(v, "showTime", showTime);
    Engine::Field(v, "minTime", minTime);
}

void WonLevelCard::Awake() {
    BecomeNewest();
    GameManager::OnGameOver.Add(this, &WonLevelCard::OnGameOver);
    BaseEnemy::OnDeath.Add(this, &WonLevelCard::OnGuardDown);
    PickUpCoin::OnPickUp.Add(this, &WonLevelCard::OnCoin);
    if (Engine::Button* b = skip.Get()) b->onClick.Add(this, &WonLevelCard::OnSkip);
    if (Engine::GameObject* p = panel.Get()) p->SetActive(false);
}

void WonLevelCard::OnDestroy() {
    // The events outlive this card, so its handlers are taken off before it goes.
    GameManager::OnGameOver.Remove(this, &WonLevelCard::OnGameOver);
    BaseEnemy::OnDeath.Remove(this, &WonLevelCard::OnGuardDown);
    PickUpCoin::OnPickUp.Remove(this, &WonLevelCard::OnCoin);
}

void WonLevelCard::OnGameOver(bool win) {
    // A second win report is ignored, so it can neither restart the clock nor replay the entry.
    if (!win || shown) return;
    shown = true;
    shownAt = Engine::Time::unscaledTime();
    // The level's money is read at the win itself, while the bank has to wait for Fill.
    if (const MoneyManager* money = MoneyManager::Instance()) earnedMoney = money->LevelMoney();
    if (Engine::GameObject* p = panel.Get()) p->SetActive(true);
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        UITweens::Fade(*group, 1, kFadeIn).SetRealTime();
    }
    if (Engine::RectTransform* c = card.Get()) {
        c->transform().SetLocalScale(Engine::Vector3(kPopFrom));
        // OutBack overshoots: the card grows from 0.85 to a little past 1 and then settles there.
        Engine::Tweens::Scale(c->transform(), 1.f, kFadeIn).SetEase(Engine::Ease::OutBack).SetRealTime();
    }
}

// The bank is read a frame after the win, once the level's money has gone into it.
void WonLevelCard::Fill() {
    filled = true;
    Put(title, WithValue("won.title", std::to_string(LevelManager::CurrentLevel() + 1)));
    Put(kills, std::to_string(killCount));
    Put(coins, std::to_string(coinCount));
    Put(earned, "+" + std::to_string(earnedMoney));
    if (const MoneyManager* money = MoneyManager::Instance()) Put(bank, std::to_string(money->Money()));
}

void WonLevelCard::LateUpdate() {
    if (!shown || finished) return;
    if (!filled) Fill();
    // Measured in unscaled time, so slow motion or a pause does not keep the card up longer.
    if (Engine::Time::unscaledTime() - shownAt >= showTime) Finish();
}

void WonLevelCard::OnSkip() {
    // Presses before minTime do nothing, so a tap left over from play does not close the card
    // unread. With minTime 1 and showTime 4, a press at 0.5 s is ignored, one at 2 s ends the
    // card, and without any it ends at 4 s.
    if (shown && !finished && Engine::Time::unscaledTime() - shownAt >= minTime) Finish();
}

void WonLevelCard::Finish() {
    // Set before the event is raised, so that a skip or LateUpdate coming after it cannot raise
    // OnFinished a second time.
    finished = true;
    OnFinished.Invoke();
}

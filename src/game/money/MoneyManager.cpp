#include "game/money/MoneyManager.h"

#include "engine/core/Tween.h"
#include "game/enemies/BaseEnemy.h"
#include "game/level/PickUpCoin.h"
#include "game/money/UpgradeButton.h"
#include "game/player/PlayerSettings.h"
#include "game/save/SaveMoney.h"
#include "game/save/SaveRecordLimits.h"
#include "game/save/SaveSystem.h"
#include "game/state/GameChannels.h"

namespace {
Game::SaveData& Record() { return Game::Core::SaveSystem::Instance()->Data(); }
}  // namespace

void MoneyManager::Awake() {
    SetMoney(Record().Cash);
    SetLevelMoney(money);
    OnMoneyUpdated.Add(this, &MoneyManager::WriteCash);
    // PickUpCoin.OnPickUp and BaseEnemy.OnDeath connect here, through ListenToRewards, once coins and
    // guards exist.
    GameManagerChannels::OnGameOver.Add(this, &MoneyManager::OnGameOver);
    UpgradeButton::OnUpgradeBought.Add(this, &MoneyManager::OnUpgradeBought);
    ListenToRewards(BaseEnemy::OnDeath, PickUpCoin::OnPickUp);
    BecomeNewest();
}

void MoneyManager::ListenToRewards(Engine::Event<>& enemyDeath, Engine::Event<>& coinPickUp) {
    coinPickUp.Add(this, &MoneyManager::OnCoinPickup);
    enemyDeath.Add(this, &MoneyManager::OnEnemyDeath);
}

void MoneyManager::SetMoney(int value) {
    if (value == money) return;
    money = value;
    OnMoneyUpdated.Invoke(money);
}

void MoneyManager::SetLevelMoney(int value) {
    if (value == levelMoney) return;
    levelMoney = value;
    OnLevelMoneyUpdated.Invoke(levelMoney);
}

void MoneyManager::AddLevelMoney(int amount) { SetLevelMoney(Game::AddCash(levelMoney, amount)); }

void MoneyManager::OnCoinPickup() {
    if (const GlobalSettings* settings = Game::PlayerSettings(*this))
        CreditLater(0.5f * settings->PickUpKillRewardTime, settings->PickUpCoinReward);
}

void MoneyManager::OnEnemyDeath() {
    if (const GlobalSettings* settings = Game::PlayerSettings(*this))
        CreditLater(settings->PickUpKillRewardTime, settings->KillReward);
}

void MoneyManager::CreditLater(float delay, int amount) {
    // Real time: the reward lands when its effect arrives on screen, slow motion or not. The call dies
    // with this manager, so a reward still in flight at a scene change is not credited to the next one.
    Engine::Tweens::DelayedCall(
        delay, [this, amount] { AddLevelMoney(amount); }, true)
        .SetTarget(this);
}

void MoneyManager::OnGameOver(bool win) {
    if (win) SetMoney(levelMoney);
}

void MoneyManager::OnUpgradeBought(int cost, MirkUpgradeTypes) {
    SetMoney(Game::AddCash(money, -static_cast<long long>(cost)));
    SetLevelMoney(Game::AddCash(levelMoney, -static_cast<long long>(cost)));
}

void MoneyManager::WriteCash(int value) { Game::StoreCash(Record(), value); }

#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instances.h"
#include "engine/core/Object.h"
#include "game/model/MirkUpgradeTypes.h"

// The level's money. `Money` is the banked amount, mirrored into the save record's Cash; `LevelMoney`
// is what the level shows: it starts at the banked amount and grows with kills and coins. Only a won
// level banks it, so a lost one forfeits what it earned. One per level scene; the newest is current.
class MoneyManager final : public Engine::Component, public Engine::NewestInstance<MoneyManager> {
    VELMORA_COMPONENT(MoneyManager)
public:
    static inline Engine::Event<int> OnMoneyUpdated{"MoneyManager.OnMoneyUpdated"};
    static inline Engine::Event<int> OnLevelMoneyUpdated{"MoneyManager.OnLevelMoneyUpdated"};

    int Money() const { return money; }
    int LevelMoney() const { return levelMoney; }
    // Each raises its channel when the value changes, and nothing when it stays.
    void SetMoney(int value);
    void SetLevelMoney(int value);
    // Held to the record's range of cash, so no sum of rewards wraps.
    void AddLevelMoney(int amount);

    // Listeners of PickUpCoin.OnPickUp and BaseEnemy.OnDeath: the reward is credited to the level money
    // once the reward effect has flown, in real time (a coin's flight is half a kill's).
    void OnCoinPickup();
    void OnEnemyDeath();
    // Connects the two credits to the guards' death channel and the coins' pick-up channel; Awake
    // connects BaseEnemy.OnDeath and PickUpCoin.OnPickUp.
    void ListenToRewards(Engine::Event<>& enemyDeath, Engine::Event<>& coinPickUp);

protected:
    void Awake() override;

private:
    void OnGameOver(bool win);
    void OnUpgradeBought(int cost, MirkUpgradeTypes upgradeType);
    void WriteCash(int value);
    void CreditLater(float delay, int amount);

    int levelMoney = 0;
    int money = 0;
};

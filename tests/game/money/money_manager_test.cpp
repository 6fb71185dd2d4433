/*
 * Follows the two amounts a money manager keeps: the banked money, mirrored in the save record,
 * and the level's money, which starts from the bank and grows with rewards. Kills and coins arrive
 * through two events owned by the fixture and are added only after a delay. A win copies the
 * level's money to the bank; a loss leaves the bank alone. Listeners collect each raised amount,
 * so the tests can check the notifications as well as the totals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoneyFixture.h"
#include "engine/core/Time.h"
#include "game/save/SaveRecordLimits.h"

namespace {

class MoneyManagerTest : public Test::MoneyFixture {
protected:
    void SetUp() override {
        MoneyFixture::SetUp();
        // Has to come before the manager is made, which takes its starting amounts from the
        // record.
        Record().Cash = 200;
        MakeGameManager();
        bank = MakeMoneyManager();
        bank->ListenToRewards(enemyDeath, coinPickUp);
        MoneyManager::OnMoneyUpdated.Add(listener(), this, [this](int v) { banked.push_back(v); });
        MoneyManager::OnLevelMoneyUpdated.Add(listener(), this, [this](int v) { shown.push_back(v); });
    }

    Engine::Event<> enemyDeath, coinPickUp;
    MoneyManager* bank = nullptr;
    std::vector<int> banked, shown;
};

TEST_F(MoneyManagerTest, TheLevelStartsFromTheBankAndOnlyAWinBanksWhatItEarned) {
    struct Case {
        const char* what;
        bool win;
        int bankedAfter;
    };
    const Case cases[] = {{"a loss forfeits the level's earnings", false, 200}, {"a win banks them", true, 235}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bank->Money(), 200);
        EXPECT_EQ(bank->LevelMoney(), 200);
        enemyDeath.Invoke();
        coinPickUp.Invoke();
        // One second outlasts the longer flight of 0.6 s, so both rewards have landed: 200 + 25 +
        // 10 = 235.
        StepFor(1);
        EXPECT_EQ(bank->LevelMoney(), 235);
        EXPECT_EQ(bank->Money(), 200) << "earnings are not banked during the level";
        if (c.win)
            GameManager::Instance()->Win();
        else
            GameManager::Instance()->Lose();
        EXPECT_EQ(bank->Money(), c.bankedAfter);
        EXPECT_EQ(Record().Cash, c.bankedAfter);

        // The next attempt: a new level scene with a new money manager over the same record.
        Engine::Destroy(&bank->gameObject());
        Frame();
        bank = MakeMoneyManager();
        bank->ListenToRewards(enemyDeath, coinPickUp);
        EXPECT_EQ(bank->LevelMoney(), c.bankedAfter);
        // The manager just checked started from the previous outcome, 235 after the win. The
        // record goes back to 200 and yet another manager is made from it, so that each case
        // starts from the same amounts.
        Record().Cash = 200;
        Engine::Destroy(&bank->gameObject());
        Frame();
        bank = MakeMoneyManager();
        bank->ListenToRewards(enemyDeath, coinPickUp);
    }
}

TEST_F(MoneyManagerTest, RewardsLandAfterTheirFlightInRealTimeAndLateOnesAreNotBanked) {
    Engine::Time::SetTimeScale(0.2f);
    enemyDeath.Invoke();
    coinPickUp.Invoke();
    StepFor(0.28f);
    EXPECT_EQ(bank->LevelMoney(), 200) << "a coin flies half the reward time: 0.3 s of real time";
    StepFor(0.04f);
    EXPECT_EQ(bank->LevelMoney(), 210);
    StepFor(0.26f);
    EXPECT_EQ(bank->LevelMoney(), 210) << "a kill flies the whole reward time: 0.6 s of real time";
    GameManager::Instance()->Win();
    StepFor(0.04f);
    EXPECT_EQ(bank->LevelMoney(), 235) << "a reward landing after the win still shows";
    EXPECT_EQ(bank->Money(), 210) << "but the bank holds what the level had when it was won";
    EXPECT_EQ(shown, (std::vector<int>{210, 235}));
    EXPECT_EQ(banked, (std::vector<int>{210}));
}

TEST_F(MoneyManagerTest, SettingAnAmountToItsValueRaisesNothing) {
    bank->SetMoney(200);
    bank->SetLevelMoney(200);
    EXPECT_TRUE(banked.empty());
    EXPECT_TRUE(shown.empty());
    bank->AddLevelMoney(5);
    EXPECT_EQ(shown, std::vector<int>{205});
}

TEST_F(MoneyManagerTest, ARewardOnCashAtTheTopOfItsRangeSaturatesInsteadOfWrapping) {
    // This is the largest 32-bit int, so a plain addition of 190 would overflow, which is
    // undefined for signed integers.
    bank->SetLevelMoney(2147483647);
    bank->AddLevelMoney(190);
    EXPECT_EQ(bank->LevelMoney(), Game::MaxCash);
}

}  // namespace

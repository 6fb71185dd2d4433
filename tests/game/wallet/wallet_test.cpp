/*
 * Checks the wallet, the button that depends on it and the text that displays it, over a save
 * record in a temporary data folder. A balance exists twice: the working amount in CashManager and
 * the stored one in the record, and the tests compare the two after each kind of change. Events
 * are turned into text lines in `updates`, so one comparison covers which events were raised, in
 * what order and with which numbers. Tests that compare events run a frame after making the
 * wallet, to let its starting announcement pass before they clear the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../flow/TempDataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UI.h"
#include "game/save/SaveSystem.h"
#include "game/wallet/CashManager.h"
#include "game/wallet/CashValueUpdater.h"
#include "game/wallet/CostButton.h"
#include "support/EngineFixture.h"
#include "support/FieldSetter.h"

using Engine::GameObject;
using Game::Core::CashManager;
using Game::Core::Currencies;

namespace {

// A wallet over a fresh record whose settings start Cash at 100 and list no Hard currency.
class WalletTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::RegisterUITypes();
        settings.CurrenciesData = {{Currencies::Cash, {100, {}}}};
        // The listener subscribes before a wallet exists, so the wallet's first announcement is
        // recorded too.
        listener = GameObject::Create("Listener");
        // A line reads currency, new amount, delta. Spending 40 of 100 gives "Cash 60 40": the
        // delta of a spend is positive.
        CashManager::OnCurrencyUpdated.Add(listener, this, [this](float amount, float delta, Currencies c) {
            updates.push_back(fmt::format("{} {} {}", Game::EnumName(c), amount, delta));
        });
        CashManager::OnNotEnoughCurrency.Add(
            listener, this, [this](Currencies c) { updates.push_back("not enough " + Game::EnumName(c)); });
    }

    CashManager* MakeWallet() {
        // The batch stays open until the return, so the settings are assigned while it is still in
        // force.
        Engine::CreationBatch batch;
        CashManager* wallet = GameObject::Create("Wallet")->AddComponent<CashManager>();
        SetSettings(*wallet, &settings);
        return wallet;
    }
    // Assigns the settings through Reflect. The visitor ignores field names and writes the asset
    // into whatever asset field it is shown, so it fits components whose only asset field is the
    // settings.
    template <class T>
    static void SetSettings(T& component, Game::CurrenciesSettingsSO* asset) {
        struct AssetField final : ::Test::FieldSetter {
            Engine::Asset* asset = nullptr;
            void VisitAsset(std::string_view, Engine::Asset*& a, const Engine::AssetType&) override { a = asset; }
        } field;
        field.asset = asset;
        component.Reflect(field);
    }
    Game::SaveData& Record() { return Game::Core::SaveSystem::Instance()->Data(); }
    // Needs balances in the record and this currency among them, as both results are dereferenced
    // unchecked. Making a wallet first provides both, even for Hard, which the settings do not
    // list.
    float Stored(Currencies c) { return *Record().Currencies->Find(c); }

    ::Test::TempDataFolder data;
    // Components are given its address. As a fixture member it outlives TearDown, where the
    // runtime is shut down.
    Game::CurrenciesSettingsSO settings;
    GameObject* listener = nullptr;
    std::vector<std::string> updates;
};

TEST_F(WalletTest, ARecordWithoutBalancesStartsFromTheSettingsAndMissingCurrenciesAtZero) {
    ASSERT_FALSE(Record().Currencies.has_value());
    CashManager* wallet = MakeWallet();
    EXPECT_FLOAT_EQ(wallet->GetAmount(Currencies::Cash), 100);
    EXPECT_FLOAT_EQ(wallet->GetAmount(Currencies::Hard), 0);
    ASSERT_TRUE(Record().Currencies.has_value());
    EXPECT_FLOAT_EQ(Stored(Currencies::Cash), 100);
    EXPECT_FLOAT_EQ(Stored(Currencies::Hard), 0) << "added to the stored balances too";
    Step(0.02f);
    // Hard gets its zero balance without an event; only Cash is announced, with a delta of 0.
    EXPECT_EQ(updates, (std::vector<std::string>{"Cash 100 0"}))
        << "the Cash balance is announced before the first frame";
}

TEST_F(WalletTest, SpendingAndAddingChangeTheWorkingBalanceAndStoreOnlyWhenAsked) {
    struct Case {
        const char* what;
        void (*act)(CashManager&);
        bool result;  // of the operation, where it gives one
        // Both are Cash amounts, so the case that adds 5 Hard still expects 100 and 100.
        float balance, stored;
        std::vector<std::string> raised;
    };
    const Case cases[] = {
        {"exactly the balance",
         [](CashManager& w) { EXPECT_TRUE(w.TrySpend(100, Currencies::Cash, true)); },
         true,
         0,
         0,
         {"Cash 0 100"}},
        {"one more is refused",
         [](CashManager& w) { EXPECT_FALSE(w.TrySpend(101, Currencies::Cash, true)); },
         false,
         100,
         100,
         {"not enough Cash"}},
        {"an unchecked spend goes below 0",
         [](CashManager& w) { w.Spend(130, Currencies::Cash); },
         true,
         -30,
         100,
         {"Cash -30 130"}},
        {"spend and store",
         [](CashManager& w) {
             w.SpendAndSave({Currencies::Cash, 40});
         },
         true,
         60,
         60,
         {"Cash 60 40"}},
        {"a try without storing",
         [](CashManager& w) { EXPECT_TRUE(w.TrySpend(30, Currencies::Cash, false)); },
         true,
         70,
         100,
         {"Cash 70 30"}},
        {"add", [](CashManager& w) { w.Add(5, Currencies::Hard); }, true, 100, 100, {"Hard 5 5"}},
        {"add and store", [](CashManager& w) { w.AddAndSave(25, Currencies::Cash); }, true, 125, 125, {"Cash 125 25"}},
        {"silent add, stored",
         [](CashManager& w) { w.AddWithoutUpdateEvent(10, Currencies::Cash, true); },
         true,
         110,
         110,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without balances in the record the next wallet starts from the settings again, at 100
        // Cash. This has to come before MakeWallet, or the balance stored by the previous case
        // would carry over.
        Record().Currencies.reset();
        CashManager* wallet = MakeWallet();
        // Lets the starting "Cash 100 0" come out, so that clearing the list leaves just what the
        // action raises.
        Step(0.02f);
        updates.clear();
        c.act(*wallet);
        EXPECT_FLOAT_EQ(wallet->GetAmount(Currencies::Cash), c.balance);
        EXPECT_FLOAT_EQ(Stored(Currencies::Cash), c.stored);
        EXPECT_EQ(updates, c.raised);
        // The frame after Destroy lets the old wallet go before the next case makes its own.
        Engine::Destroy(&wallet->gameObject());
        Step(0.02f);
    }
}

// Cash is at 150 against a stored 100, so it is reset with an event. Hard went up 3 and down 3,
// equals its stored 0 again and stays silent, although it was changed in between.
TEST_F(WalletTest, ResettingRaisesOnlyForBalancesThatDifferFromTheStoredOnes) {
    CashManager* wallet = MakeWallet();
    Step(0.02f);
    wallet->Add(50, Currencies::Cash);
    wallet->Add(3, Currencies::Hard);
    wallet->Spend(3, Currencies::Hard);
    updates.clear();
    wallet->ResetStates();
    EXPECT_EQ(updates, (std::vector<std::string>{"Cash 100 0"}));
    // After the reset Hard counts from 0, so saving stores 7 and nothing of the earlier changes.
    wallet->Add(7, Currencies::Hard);
    wallet->SaveStates();
    EXPECT_FLOAT_EQ(Stored(Currencies::Hard), 7);
}

TEST_F(WalletTest, ACostButtonIsPressableExactlyWhileTheWalletCanPayAndNotWhenBlocked) {
    CashManager* wallet = MakeWallet();
    Step(0.02f);
    GameObject* go = GameObject::Create("Buy");
    go->AddComponent<Engine::RectTransform>();
    go->AddComponent<Engine::Image>();
    auto* button = go->AddComponent<Engine::Button>();
    Game::CostButton* cost = go->AddComponent<Game::CostButton>();
    SetSettings(*cost, &settings);
    cost->SetCost(Currencies::Cash, 120);
    EXPECT_FALSE(button->interactable) << "100 does not pay 120";

    // From here on this name hides the fixture's Step in the test, so frames have to be run above
    // it.
    struct Step {
        const char* what;
        void (*act)(CashManager&, Game::CostButton&);
        bool interactable;
    };
    // The steps build on each other and their order matters. Cash goes 100, 120, then 119 after
    // the spend of 1, which no longer pays 120 but pays the new cost of 119 exactly. The blocked
    // spend takes it to 0, and the silent add at the end to 500.
    const Step steps[] = {
        {"the balance reaches the cost", [](CashManager& w, Game::CostButton&) { w.Add(20, Currencies::Cash); }, true},
        {"another currency changes nothing", [](CashManager& w, Game::CostButton&) { w.Spend(50, Currencies::Hard); },
         true},
        {"a spend below the cost", [](CashManager& w, Game::CostButton&) { w.Spend(1, Currencies::Cash); }, false},
        {"a cheaper cost", [](CashManager&, Game::CostButton& b) { b.SetCost(Currencies::Cash, 119); }, true},
        {"blocked, the wallet empties",
         [](CashManager& w, Game::CostButton& b) {
             // While blocked, the button keeps the state it had: neither the drop to 0 nor the
             // request to turn off in the next step changes it.
             b.SetBlock(true);
             w.Spend(119, Currencies::Cash);
         },
         true},
        {"blocked, asked to turn off", [](CashManager&, Game::CostButton& b) { b.SetInteractable(false); }, true},
        {"unblocked, still unaffordable",
         [](CashManager&, Game::CostButton& b) {
             // SetInteractable does not consult the wallet: the button goes on with a balance of 0
             // and a cost of 119. Lifting the block first matters, since a blocked button ignores
             // the request.
             b.SetBlock(false);
             b.SetInteractable(true);
         },
         true},
        {"then off", [](CashManager&, Game::CostButton& b) { b.SetInteractable(false); }, false},
        {"a silent add leaves it off",
         [](CashManager& w, Game::CostButton&) { w.AddWithoutUpdateEvent(500, Currencies::Cash, false); }, false},
    };
    for (const Step& s : steps) {
        s.act(*wallet, *cost);
        EXPECT_EQ(button->interactable, s.interactable) << s.what;
    }
    int clicks = 0;
    cost->OnClick.Add(listener, this, [&] { ++clicks; });
    // Raises the button's event directly, so it arrives although the button was left off by the
    // last step. CostButton must pass it on exactly once.
    button->onClick.Invoke();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WalletTest, TheBalanceDisplayCountsToChangesAndJumpsOnResets) {
    CashManager* wallet = MakeWallet();
    Step(0.02f);
    GameObject* go = GameObject::Create("Balance");
    go->AddComponent<Engine::RectTransform>();
    auto* text = go->AddComponent<Engine::Text>();
    go->AddComponent<Game::UI::CashValueUpdater>();
    EXPECT_EQ(text->text(), "100") << "starts from the balance";
    // Counts from 100 to 200 over two seconds, so one second shows 150.
    wallet->Add(100, Currencies::Cash);
    StepFor(1);
    EXPECT_EQ(text->text(), "150") << "half way through the default two seconds";
    // A change of Hard in mid-count must not disturb the Cash text. The 1.02 s below bring the
    // total to 2.02 s, one frame past the end of the count.
    wallet->Add(1, Currencies::Hard);
    StepFor(1.02f);
    EXPECT_EQ(text->text(), "200");
    // The text must be right with no frame run in between, so a reset cannot go through the count.
    wallet->ResetStates();
    EXPECT_EQ(text->text(), "100") << "a reset shows at once";
    go->SetActive(false);
    // Added while the display is inactive; the new balance of 105 must show as soon as it is
    // enabled, without counting up from 100.
    wallet->Add(5, Currencies::Cash);
    go->SetActive(true);
    EXPECT_EQ(text->text(), "105") << "enabled again, it takes the balance";
}

}  // namespace

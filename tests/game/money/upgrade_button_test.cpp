/*
 * Buys upgrades through the shipped panel and checks the card's look, the money, the saved level
 * and the purchase event together. The fixture fills small price tables, and MakeShop then builds
 * the level, the bank and the panel over a chosen amount of cash. Tables, saved levels and cash
 * therefore have to be set before MakeShop, since the controls read them as they wake. Tests press
 * a button by calling OnClick directly, which also reaches it when the disabled view would cover
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoneyFixture.h"
#include "engine/core/Tween.h"
#include "game/model/SavedUpgradeValue.h"

namespace {

// What a control shows: its two labels, the max panel and the disabled view.
struct View {
    std::string level, price;
    bool max, disabled;
    bool operator==(const View&) const = default;
};

// GoogleTest prints values with this operator, so a failed comparison shows the labels and flags
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const View& v) {
    return out << "{" << v.level << ", price " << v.price << (v.max ? ", max" : "") << (v.disabled ? ", disabled" : "")
               << "}";
}

class UpgradeButtonTest : public Test::MoneyFixture {
protected:
    void SetUp() override {
        MoneyFixture::SetUp();
        // Each row is a price and the value it gives, and the saved level is the row's index. At
        // Speed level 0 the value is 5, and the next row asks 100 for 6. Row 0 is the starting
        // level, so its price of 0 is never charged.
        upgrades.UpgradeSettings = {
            {MirkUpgradeTypes::Speed, {{0, 5}, {100, 6}, {250, 7}}},
            {MirkUpgradeTypes::Armor, {{0, 100}, {120, 150}}},
            {MirkUpgradeTypes::Intimidation, {{0, 1}, {150, 1.5f}}},
        };
        // Records each purchase as text such as "Speed(100)", so one comparison covers type, price
        // and order.
        UpgradeButton::OnUpgradeBought.Add(listener(), this, [this](int price, MirkUpgradeTypes type) {
            bought.push_back(fmt::format("{}({})", Engine::EnumName(type), price));
        });
    }
    // The level the controls sell in: hub, bank, creature, panel.
    void MakeShop(int cash) {
        // The cash goes in first because the bank reads it when it is made, and the panel comes
        // last because its buttons show the bank and the tables as they wake.
        Record().Cash = cash;
        player = MakeLevel();
        bank = MakeMoneyManager();
        panel = MakePanel();
    }

    View ViewOf(const UpgradeButton& b) const {
        return {Label(b.levelText), Label(b.priceText), Shown(b.maxPanel), Shown(b.disabledView)};
    }

    PlayerController* player = nullptr;
    MoneyManager* bank = nullptr;
    Engine::GameObject* panel = nullptr;
    std::vector<std::string> bought;
};

TEST_F(UpgradeButtonTest, BuyingUpToTheLastRowWithExactlyThePriceLeavesNothing) {
    // 350 is exactly 100 + 250, so the second purchase is made with the bank equal to the price
    // and must still go through.
    MakeShop(350);
    UpgradeButton& speed = Button(*panel, "Speed");
    EXPECT_EQ(ViewOf(speed), (View{"Level 1", "100", false, false}));
    speed.OnClick();
    EXPECT_EQ(ViewOf(speed), (View{"Level 2", "250", false, false}));
    EXPECT_EQ(bank->Money(), 250);
    speed.OnClick();
    EXPECT_EQ(ViewOf(speed), (View{"Level 3", "250", true, true})) << "the price label keeps the last price";
    EXPECT_EQ(bank->Money(), 0);
    EXPECT_EQ(bank->LevelMoney(), 0);
    EXPECT_EQ(Record().Cash, 0);
    // The saved level counts from 0 and the label from 1, so row 2 shows as "Level 3".
    EXPECT_EQ(Record().UpgradeLevels[MirkUpgradeTypes::Speed], 2);
    EXPECT_EQ(bought, (std::vector<std::string>{"Speed(100)", "Speed(250)"}));

    // A press at the top that gets past the disabled view buys nothing: a level beyond the table reads as 0.
    bank->SetMoney(1000);
    speed.OnClick();
    EXPECT_EQ(Record().UpgradeLevels[MirkUpgradeTypes::Speed], 2);
    EXPECT_EQ(bought.size(), 2u);
}

// Short of the price, the card looks spent; a press buys nothing, shakes the card and says what is
// missing for a moment; once the bank covers the price the card looks as before.
TEST_F(UpgradeButtonTest, TooLittleMoneyDimsTheCardAndAPressShakesItAndSaysWhatIsMissing) {
    // One short of the first price of 100, hence "Need 1 more" below.
    MakeShop(99);
    UpgradeButton& speed = Button(*panel, "Speed");
    Frame();
    EXPECT_FALSE(speed.Affordable());
    EXPECT_FLOAT_EQ(speed.cardGroup->alpha, UpgradeButton::kDimmedAlpha);
    EXPECT_EQ(Label(speed.effectText), "+1.0 m/s");
    auto* face = speed.gameObject().GetComponent<Engine::RectTransform>();
    speed.OnClick();
    Frame(4);
    EXPECT_LT(speed.transform().localScale().x, 1) << "the press tween plays";
    EXPECT_NE(face->anchoredPosition.x, 0) << "the card shakes";
    EXPECT_EQ(Label(speed.effectText), "Need 1 more");
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(bank->Money(), 99);
    // Lack of money does not bring up the disabled view; only the card's alpha and its effect text
    // tell.
    EXPECT_EQ(ViewOf(speed), (View{"Level 1", "100", false, false}));
    StepFor(UpgradeButton::kShakeTime);
    EXPECT_FLOAT_EQ(speed.transform().localScale().x, 1) << "and comes back to full size";
    EXPECT_FLOAT_EQ(face->anchoredPosition.x, 0) << "where it was";
    StepFor(UpgradeButton::kMissingShownFor);
    EXPECT_EQ(Label(speed.effectText), "+1.0 m/s");
    // No frame runs before the checks, so the card has to brighten within this call.
    bank->SetMoney(100);
    EXPECT_TRUE(speed.Affordable());
    EXPECT_FLOAT_EQ(speed.cardGroup->alpha, 1);
}

// Each card says what its next level adds, from its table; the last level says nothing more.
TEST_F(UpgradeButtonTest, EachCardSaysWhatItsNextLevelAddsFromItsTable) {
    MakeShop(1000);
    // The texts come from neighbouring rows: speed 6 - 5 = 1, armor 150 - 100 = 50, and a blink
    // factor going from 1 to 1.5, which is half as long again.
    EXPECT_EQ(Label(Button(*panel, "Speed").effectText), "+1.0 m/s");
    EXPECT_EQ(Label(Button(*panel, "Armor").effectText), "+50 health");
    EXPECT_EQ(Label(Button(*panel, "Intimidation").effectText), "Blinks 50% longer");
    UpgradeButton& armor = Button(*panel, "Armor");
    armor.OnClick();
    EXPECT_EQ(Label(armor.effectText), "") << "at the top";
    EXPECT_FLOAT_EQ(armor.cardGroup->alpha, 1) << "a card at the top is not dimmed: its max panel says why";
}

TEST_F(UpgradeButtonTest, AnUpgradeWithoutATableShowsLevelOneAndTheDisabledViewOnly) {
    // Intimidation is the last table in the list, so this removes it; it must happen before the
    // panel wakes and reads the tables.
    upgrades.UpgradeSettings.pop_back();
    MakeShop(1000);
    EXPECT_EQ(ViewOf(Button(*panel, "Intimidation")), (View{"Level 1", "-", false, true}))
        << "no max panel, and the price label as the panel's data set it";
}

TEST_F(UpgradeButtonTest, ThePanelShowsTheSavedLevelsAndGoesAwayWhenPlayStarts) {
    // Row 1 is the last of Armor's two rows, so the control starts at its top.
    Record().UpgradeLevels[MirkUpgradeTypes::Armor] = 1;
    MakeShop(0);
    EXPECT_EQ(ViewOf(Button(*panel, "Speed")), (View{"Level 1", "100", false, false}));
    EXPECT_EQ(ViewOf(Button(*panel, "Armor")), (View{"Level 2", "-", true, true}))
        << "a control that starts at the top never looks its price up";
    EXPECT_EQ(ViewOf(Button(*panel, "Intimidation")), (View{"Level 1", "150", false, false}));
    GameManager::OnGamePlayStarted.Invoke();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UpgradeButtonTest, APurchaseTakesEffectAtOnce) {
    struct Case {
        const char* upgrade;
        float before, after;  // speed; health, after a hit of 10 before the purchase; the blink factor
    };
    // Armor starts at 100 - 10 = 90 and ends at 150, so the purchase fills the health to the new
    // maximum; adding just the gained 50 would give 140.
    const Case cases[] = {{"Speed", 5, 6}, {"Armor", 90, 150}, {"Intimidation", 1, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade);
        ClearLevel();
        // The previous pass left a bought level in the record, and it has to be cleared before
        // MakeShop builds a level from it.
        for (MirkUpgradeTypes type : {MirkUpgradeTypes::Speed, MirkUpgradeTypes::Armor, MirkUpgradeTypes::Intimidation})
            Record().UpgradeLevels[type] = 0;
        MakeShop(1000);
        player->Damage(10);
        const std::string name = c.upgrade;
        // Reads the live value on each call, so the same lambda serves before and after the
        // purchase.
        auto current = [&] {
            if (name == "Speed") return movement->Speed();
            if (name == "Armor") return player->healthComponent().Health();
            // A missing value becomes -1, which matches none of the expected numbers and so fails
            // the check.
            return Game::SavedUpgradeValue(settings, MirkUpgradeTypes::Intimidation).value_or(-1);
        };
        EXPECT_FLOAT_EQ(current(), c.before);
        Button(*panel, name).OnClick();
        EXPECT_FLOAT_EQ(current(), c.after);
        if (name != "Armor") {
            EXPECT_FLOAT_EQ(player->healthComponent().Health(), 90) << "the health stays as it was";
        }
    }
}

}  // namespace

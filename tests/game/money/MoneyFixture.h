#pragma once
#include <string>

#include "../player/PlayerFixture.h"
#include "engine/ui/Text.h"
#include "game/money/MoneyManager.h"
#include "game/money/Registration.h"
#include "game/money/UpgradeButton.h"

namespace Test {

// A level with a money manager over a record holding `Cash`, and the shipped upgrade panel.
class MoneyFixture : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Game::RegisterMoneyTypes();
        settings.KillReward = 25;
        settings.PickUpCoinReward = 10;
        settings.PickUpKillRewardTime = 0.6f;
    }

    MoneyManager* MakeMoneyManager() {
        Engine::CreationBatch batch;
        return Engine::GameObject::Create("Money")->AddComponent<MoneyManager>();
    }
    // The shipped panel; its buttons read the level's settings when they wake.
    Engine::GameObject* MakePanel() {
        Engine::GameObject* panel = Engine::Instantiate("templates/UpgradePanel");
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    UpgradeButton& Button(Engine::GameObject& panel, const std::string& upgrade) {
        return *panel.transform().Find("Cards/" + upgrade + "/Button")->gameObject().GetComponent<UpgradeButton>();
    }
    static std::string Label(const Engine::Ref<Engine::TextGraphic>& text) { return text ? text->text() : "<none>"; }
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) { return object && object->activeSelf(); }
};

}  // namespace Test

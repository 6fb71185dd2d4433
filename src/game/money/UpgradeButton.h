#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/model/MirkUpgradeTypes.h"

class MirkUpgradeSettings;

// The purchase control of one upgrade: shows the level held (counted from 1) and the price of the
// next, buys it when the banked money covers the price, stores the new level in the save record and
// announces the purchase, which the money manager pays and the creature applies. The card says what
// the next level does, looks spent while the bank cannot pay it, and a press it cannot pay shakes
// it and says how much is missing.
class UpgradeButton final : public Engine::Component {
    VELMORA_COMPONENT(UpgradeButton)
public:
    static inline Engine::Event<int, MirkUpgradeTypes> OnUpgradeBought{"UpgradeButton.OnUpgradeBought"};

    MirkUpgradeTypes mirkUpgradeType = MirkUpgradeTypes::Speed;
    Engine::Ref<Engine::GameObject> maxPanel;      // shown at the highest level
    Engine::Ref<Engine::GameObject> disabledView;  // shown when no further level can be bought
    Engine::Ref<Engine::TextGraphic> priceText;
    Engine::Ref<Engine::TextGraphic> levelText;
    Engine::Ref<Engine::Button> button;           // its press buys; the button on this object unless set
    Engine::Ref<Engine::TextGraphic> effectText;  // what the next level does, or what is missing
    Engine::Ref<Engine::CanvasGroup> cardGroup;   // dimmed while the bank cannot pay

    int Level() const { return level; }
    int Price() const { return price; }
    bool Affordable() const { return affordable; }

    // Bound to the press: plays the press tween, then buys the next level if the bank covers it.
    void OnClick();
    // Shows the level; true, with the disabled view (and the max panel when a table exists), when no
    // further level can be bought.
    bool SetLevelAndCheckForMax();
    void UpdatePrice();

    void Reflect(Engine::FieldVisitor& v) override;

    static constexpr float kShakeTime = 0.4f, kMissingShownFor = 1.5f, kDimmedAlpha = 0.55f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    const MirkUpgradeSettings* Upgrades() const;
    void Refresh();
    void ShowAffordable(int bank);
    void ShowEffect();
    void ShowMissing(int missing);
    void Shake();

    int level = 0;
    int price = 0;
    bool maxedOut = false;
    bool affordable = true;
    Engine::Color priceColor{1, 1, 1, 1};  // as laid out; grey while unaffordable
};

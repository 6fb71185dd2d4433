#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/model/MirkUpgradeTypes.h"

class MirkUpgradeSettings;

// The purchase control of one upgrade: shows the level held (counted from 1) and the price of the
// next, buys it when the banked money covers the price, stores the new level in the save record and
// announces the purchase, which the money manager pays and the creature applies.
class UpgradeButton final : public Engine::Component {
    VELMORA_COMPONENT(UpgradeButton)
public:
    static inline Engine::Event<int, MirkUpgradeTypes> OnUpgradeBought{"UpgradeButton.OnUpgradeBought"};

    MirkUpgradeTypes mirkUpgradeType = MirkUpgradeTypes::Speed;
    Engine::Ref<Engine::GameObject> maxPanel;      // shown at the highest level
    Engine::Ref<Engine::GameObject> disabledView;  // shown when no further level can be bought
    Engine::Ref<Engine::TextGraphic> priceText;
    Engine::Ref<Engine::TextGraphic> levelText;
    Engine::Ref<Engine::Button> button;  // its press buys; the button on this object unless set

    int Level() const { return level; }
    int Price() const { return price; }
    bool CanBuyMore() const { return !maxedOut; }

    // Bound to the press: plays the press tween, then buys the next level if the bank covers it.
    void OnClick();
    // Shows the level; true, with the disabled view (and the max panel when a table exists), when no
    // further level can be bought.
    bool SetLevelAndCheckForMax();
    void UpdatePrice();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    const MirkUpgradeSettings* Upgrades() const;
    void Refresh();

    int level = 0;
    int price = 0;
    bool maxedOut = false;
};

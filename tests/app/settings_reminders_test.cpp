#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "ShippedScenesFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/services/Notifications.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using Engine::NotificationConsent;

// A platform that asks the player for notifications; its answer comes a frame after the tap, as a
// browser's does.
class AskingDisplay final : public Engine::INotificationDisplay {
public:
    bool Show(int, const Engine::Notification&, const Engine::NotificationChannel&) override { return true; }
    void Close(int) override {}
    NotificationConsent Consent() const override { return consent; }
    void ToggleConsent() override { ++toggles; }
    NotificationConsent consent = NotificationConsent::Off;
    int toggles = 0;
};

class SettingsRemindersTest : public Test::ShippedScenesFixture {
protected:
    // Opens the main menu's settings card (its panel wakes when first shown).
    void OpenSettings() {
        ASSERT_EQ(Engine::SceneManager::LoadSceneNow("MainMenu"), "");
        Step(0.02f);
        Object("SettingsPopup").SetActive(true);
        Step(0.02f);
    }
    Engine::GameObject& Object(const std::string& path) {
        for (Engine::Scene* scene : Engine::SceneManager::LoadedScenes())
            for (const auto& go : scene->objects())
                if (go->Path() == "UIManager/MainMenuCanvas/" + path) return *go;
        ADD_FAILURE() << "no " << path;
        throw std::runtime_error(path);
    }
    Engine::RectTransform& Rect(const std::string& path) { return *Object(path).GetComponent<Engine::RectTransform>(); }
    std::string State() { return Object(kRow + "/State").GetComponent<Engine::Text>()->text(); }

    const std::string kRow = "SettingsPopup/Card/Settings/Reminders";
};

// Where nothing needs the player's leave (the desktop) the row stays hidden and the card as it was.
TEST_F(SettingsRemindersTest, HiddenWhereNothingIsAsked) {
    OpenSettings();
    EXPECT_FALSE(Object(kRow).activeSelf());
    EXPECT_FLOAT_EQ(Rect("SettingsPopup/Card").sizeDelta.y, 1170);
    EXPECT_FLOAT_EQ(Rect("SettingsPopup/Card/Back").anchoredPosition.y, -500);
}

// Where the platform asks, the card makes room for the row, a tap goes to the platform, and the row
// follows the platform's answer whenever it comes.
TEST_F(SettingsRemindersTest, ShownWhereThePlatformAsksAndFollowsItsAnswer) {
    auto& display = Engine::NotificationDisplay::Install(std::make_unique<AskingDisplay>());
    OpenSettings();
    ASSERT_TRUE(Object(kRow).activeSelf());
    EXPECT_FLOAT_EQ(Rect("SettingsPopup/Card").sizeDelta.y, 1170 + 128);
    EXPECT_FLOAT_EQ(Rect("SettingsPopup/Card/Title").anchoredPosition.y, 380 + 64);
    EXPECT_FLOAT_EQ(Rect("SettingsPopup/Card/Back").anchoredPosition.y, -500 - 64);
    EXPECT_EQ(State(), "Off");

    Object(kRow).GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(display.toggles, 1);
    for (const auto& [answer, text] : {std::pair{NotificationConsent::On, "On"},
                                       {NotificationConsent::Blocked, "Blocked"},
                                       {NotificationConsent::Off, "Off"}}) {
        display.consent = answer;
        Step(0.02f);
        EXPECT_EQ(State(), text);
    }
}
}  // namespace

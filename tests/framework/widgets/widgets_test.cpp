/*
 * Checks four kinds of widget: fill bars, clickable elements with a lock, scalers for narrow
 * screens, and popups that report a choice. Most are spawned from templates and driven through
 * their public calls, with the effect read from the image, the transform or a list of events. The
 * scaler tests change the global screen size, so the fixture saves it first and restores it last.
 * Frames are stepped wherever a change takes time or a component has to start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "engine/platform/Screen.h"
#include "framework/ui/UIPopup.h"
#include "framework/widgets/BarUI.h"
#include "framework/widgets/ClickableUIElement.h"
#include "framework/widgets/ScaleRectByScreenWidth.h"

using Engine::GameObject;
using Game::UI::BarUI;

namespace {

class WidgetsTest : public Test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        width = Engine::Screen::width(), height = Engine::Screen::height();
    }
    void TearDown() override {
        Engine::Screen::SetSize(width, height);
        WidgetFixture::TearDown();
    }
    template <class T>
    static T* Spawn(const char* templateName) {
        GameObject* go = Engine::Instantiate(std::string("templates/") + templateName);
        // A failed EXPECT does not stop the test, so a missing template returns null and the
        // caller has to assert on the pointer before using it.
        EXPECT_NE(go, nullptr) << templateName;
        return go ? go->GetComponent<T>() : nullptr;
    }
    static float Fill(const BarUI* bar) { return bar->gameObject().GetComponent<Engine::Image>()->fillAmount; }
    int width = 0, height = 0;
};

TEST_F(WidgetsTest, ABarClampsItsTargetAndANewChangeFirstJumpsTheRunningOneToItsEnd) {
    BarUI* bar = Spawn<BarUI>("Bar");
    ASSERT_NE(bar, nullptr);
    // Time 0 applies the change in the call, and 1.4 is cut to 1.
    bar->ChangeFill(1.4f, 0);
    EXPECT_FLOAT_EQ(Fill(bar), 1);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1);

    bar->ChangeFill(0.2f, 0.5f);
    StepFor(0.1f);
    EXPECT_GT(Fill(bar), 0.2f);
    EXPECT_LT(Fill(bar), 1);
    // The first change is a fifth done here. It is finished, not abandoned, so the new one starts
    // from exactly 0.2 and not from wherever the bar happened to be.
    bar->ChangeFill(0.5f, 0.3f);
    EXPECT_FLOAT_EQ(Fill(bar), 0.2f) << "the running change jumps to its end";
    StepFor(0.16f);
    // 0.16 of 0.3 s gives 0.2 + 0.53 * 0.3 = 0.36, inside the tolerance.
    EXPECT_NEAR(Fill(bar), 0.35f, 0.03f) << "linear ease from 0.2 to 0.5";
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(Fill(bar), 0.5f);

    bar->ChangeFill(0, 1);
    StepFor(0.5f);
    // With false the bar stays where it is, about half way from 0.5 to 0. FillAmount then reports
    // that place and no longer the target of 0.
    bar->StopFillChange(false);
    const float stopped = Fill(bar);
    EXPECT_NEAR(stopped, 0.25f, 0.03f);
    EXPECT_FLOAT_EQ(bar->FillAmount(), stopped) << "a stopped change keeps where it was";
    // Long enough for the stopped change to have reached 0 if it were still running.
    StepFor(0.6f);
    EXPECT_FLOAT_EQ(Fill(bar), stopped);

    // Unlike ChangeFill, Init does not clamp.
    bar->Init(1.7f);
    EXPECT_FLOAT_EQ(Fill(bar), 1.7f) << "Init sets the value as given";
}

TEST_F(WidgetsTest, AClickableIgnoresPointersWhileLockedAndUnlockingReleasesIt) {
    auto* pad = Spawn<Game::UI::ColoredClickableUIElement>("PressPad");
    ASSERT_NE(pad, nullptr);
    auto* image = pad->gameObject().GetComponent<Engine::Image>();
    std::vector<std::string> seen;
    pad->onPointerDown.Add(nullptr, this, [&] { seen.push_back("down"); });
    pad->onPointerUp.Add(nullptr, this, [&] { seen.push_back("up"); });
    Engine::PointerEventData e;
    const Engine::Color green{0, 1, 0, 1}, red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    EXPECT_EQ(image->color, green) << "unpressed colour once created";

    pad->OnPointerDown(e);
    EXPECT_EQ(image->color, red);
    pad->SetLock(true);
    // The lock colour covers the pressed one, but the pressed state survives underneath.
    EXPECT_TRUE(pad->IsPressed()) << "locking leaves it held";
    EXPECT_EQ(image->color, blue);
    // The release is lost for good: nothing replays it on unlocking, so the element is still held
    // after the lock is gone.
    pad->OnPointerUp(e);
    EXPECT_TRUE(pad->IsPressed()) << "ignored while locked";
    pad->SetLock(false);
    EXPECT_TRUE(pad->IsPressed()) << "unlocking a locked element does not release it";
    EXPECT_EQ(image->color, green);
    // The second unlock is the one that lets go, and it raises the "up" event in the list below.
    pad->SetLock(false);
    EXPECT_FALSE(pad->IsPressed()) << "unlocking an unlocked held element releases it";
    pad->SetLock(true);
    pad->OnPointerDown(e);
    EXPECT_FALSE(pad->IsPressed());
    // The single "up" comes from that unlock, not from OnPointerUp. The press under the lock adds
    // no "down".
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST_F(WidgetsTest, NarrowScreensShrinkByTheirAspectAgainstTheReference) {
    struct Case {
        Engine::Vector2 reference;
        float factor;
        float width, height;
        float k;
    };
    // The scale is the screen's aspect over the reference's, blended in by the factor. 1080 / 2400
    // = 0.45 against 0.5625 gives 0.8; a factor of 0.5 takes half of the missing 0.2 and gives
    // 0.9. A factor of 3 acts as 1 and -1 as 0. Screens as wide as the reference or wider stay at
    // 1, as does a reference without a width.
    const Case cases[] = {
        {{1080, 1920}, 1, 1080, 2400, 0.8f},  {{1080, 1920}, 0.5f, 1080, 2400, 0.9f},
        {{1080, 1920}, 1, 1440, 1920, 1},     {{540, 960}, 1, 540, 960, 1},
        {{540, 960}, 1, 400, 960, 0.740741f}, {{540, 960}, 3, 400, 960, 0.740741f},  // the factor is clamped
        {{540, 960}, -1, 400, 960, 1},        {{0, 960}, 1, 400, 960, 1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Game::UI::NarrowScreenScale(c.reference, c.factor, c.width, c.height), c.k, 1e-5f)
            << c.width << "x" << c.height << " factor " << c.factor;
}

TEST_F(WidgetsTest, TheScalerSetsItsTargetsFromTheirScalesAtStartOnceOrEveryFrame) {
    for (bool alwaysUpdate : {false, true}) {
        SCOPED_TRACE(alwaysUpdate ? "every frame" : "once");
        // Set before the panel exists, because the version that scales once uses the size it finds
        // at its start.
        Engine::Screen::SetSize(400, 960);
        GameObject* panel = Engine::Instantiate(alwaysUpdate ? "templates/NarrowPanelLive" : "templates/NarrowPanel");
        ASSERT_NE(panel, nullptr);
        auto* scaler = panel->GetComponent<Game::UI::ScaleRectByScreenWidth_Generic>();
        Engine::Transform& window = *panel->transform().Find("Window");
        Engine::Transform& badge = *panel->transform().Find("Badge");
        Step(0.02f);
        EXPECT_NEAR(window.localScale().x, 0.740741f, 1e-5f);
        // The badge has a scale of 2 in the template, which is multiplied and not replaced: 2 *
        // 0.740741 = 1.481482.
        EXPECT_NEAR(badge.localScale().x, 2 * 0.740741f, 1e-5f) << "from its own scale";
        // The version that scales once switches itself off when done; the live one stays enabled.
        EXPECT_EQ(scaler->enabled(), alwaysUpdate);
        Engine::Screen::SetSize(540, 960);
        Step(0.02f, 2);
        // Getting back to 1 shows that the live version works from the scale it started with, so
        // the shrinking does not pile up frame by frame.
        EXPECT_NEAR(window.localScale().x, alwaysUpdate ? 1 : 0.740741f, 1e-5f) << "a wider screen again";
        Engine::Destroy(panel);
        Step(0.02f);
    }
}

TEST_F(WidgetsTest, TheComposedScalerShrinksTheCurrentScaleEachTime) {
    Engine::Screen::SetSize(400, 960);
    GameObject* go = GameObject::Create("Window");
    auto* rect = go->AddComponent<Engine::RectTransform>();
    Game::UI::ScaleRectByScreenWidth_Composed composed;
    EXPECT_FLOAT_EQ(composed.RefAspect(), 1080.f / 1920);
    // Works on the current scale and remembers no original: the first call gives 0.740741, the
    // second 0.740741 squared, about 0.5487. Repeated calls therefore keep shrinking the rect.
    composed.ChangeScale(*rect);
    EXPECT_NEAR(go->transform().localScale().x, 400.f / 960 / (1080.f / 1920), 1e-5f);
    composed.ChangeScale(*rect);
    EXPECT_NEAR(go->transform().localScale().y, std::pow(400.f / 960 / (1080.f / 1920), 2.f), 1e-5f);
    Engine::Screen::SetSize(540, 960);
    const Engine::Vector3 before = go->transform().localScale();
    // 540 / 960 equals the reference aspect of 0.5625, so the scale is left as it is and can be
    // compared exactly.
    composed.ChangeScale(*rect);
    EXPECT_EQ(go->transform().localScale(), before) << "nothing changes on a screen as wide as the reference";
}

TEST_F(WidgetsTest, APopupReportsTheChoiceAndStaysOpenWhenItDoesNotHideOnResult) {
    auto* popup = Spawn<Game::UI::UIPopup>("ChoicePopup");
    ASSERT_NE(popup, nullptr);
    popup->InitReferences();
    std::vector<std::string> seen;
    GameObject* listener = GameObject::Create("Listener");
    // OnOpen and OnClose belong to the class and not to this popup, so the listener object is
    // passed along with the handler.
    Game::UI::UIPopup::OnOpen.Add(listener, this, [&](Game::UI::UIPopup*) { seen.push_back("open"); });
    Game::UI::UIPopup::OnClose.Add(listener, this, [&](Game::UI::UIPopup*) { seen.push_back("close"); });
    popup->SetResultCallback(
        [&](Game::UI::PopupResults r) { seen.push_back(std::string("result ") + Engine::EnumName(r)); });
    popup->Show();
    // Gives the popup time to finish opening before its buttons are used.
    StepFor(0.3f);
    ASSERT_TRUE(popup->IsActive());
    struct Case {
        const char* button;
        Game::UI::PopupResults result;
    };
    // The buttons are found by child name, and their order here fixes the order of the results in
    // the final list.
    for (const Case& c : {Case{"No", Game::UI::PopupResults::Denied}, Case{"Yes", Game::UI::PopupResults::Accepted},
                          Case{"Close", Game::UI::PopupResults::Closed}}) {
        popup->transform().Find(c.button)->gameObject().GetComponent<Engine::Button>()->onClick.Invoke();
        EXPECT_EQ(popup->Result(), c.result) << c.button;
        StepFor(0.3f);
        EXPECT_TRUE(popup->IsActive()) << "stays open after " << c.button;
    }
    // There is no "close" entry, even after the Close button, and the callback has run for three
    // choices in a row: a result does not use it up.
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "result Denied", "result Accepted", "result Closed"}));
}

}  // namespace

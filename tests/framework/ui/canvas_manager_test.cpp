/*
 * Checks how canvases are switched, faded, nested and destroyed, by stepping real frames and
 * reading alpha and active flags straight off the engine objects. The base fixture owns one
 * manager and builds canvases in code, and tests drive them through the manager, through the
 * controller itself or through a holder canvas. Game time stands still throughout, so a fade that
 * moves proves it runs on real time. Expected alphas carry tolerances because a fade is sampled at
 * frame boundaries. The sliding fixture adds a data-built template and a changed screen, both of
 * which need the types registered and the asset root set first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/data/Assets.h"
#include "engine/data/Instantiate.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"
#include "framework/safearea/Registration.h"
#include "framework/ui/CanvasTransition.h"
#include "framework/ui/Registration.h"
#include "framework/ui/SceneUIContainer.h"
#include "framework/ui/UIManager.h"
#include "support/EngineFixture.h"

using Engine::CanvasGroup;
using Engine::GameObject;
using Game::UI::UICanvasController;
using Game::UI::UIManager;

namespace {

class CanvasManagerTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Set before the manager is created, and put back to 1 in TearDown because the scale is
        // global and would leak into later tests.
        Engine::Time::SetTimeScale(0);  // the UI runs on real time
        manager = GameObject::Create("UIManager")->AddComponent<UIManager>();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    // A top-level canvas, shown or hidden, with an alpha transition unless asked otherwise.
    static UICanvasController* MakeCanvas(const char* name, bool shown, bool withTransition = true,
                                          Engine::Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->AddComponent<Engine::RectTransform>();
        go->AddComponent<Engine::Canvas>();
        go->AddComponent<CanvasGroup>();
        if (withTransition) go->AddComponent<Game::UI::CanvasGroupAlphaTransition>();
        go->SetActive(shown);
        // The controller goes on last, so the group, the transition and the shown or hidden state
        // are already in place when it is added.
        return go->AddComponent<UICanvasController>();
    }
    static float Alpha(const UICanvasController* canvas) {
        return canvas->gameObject().GetComponent<CanvasGroup>()->alpha;
    }
    // Reads the object's own flag and ignores its parents, so a state counts as live even while
    // its holder is hidden.
    static bool Live(const UICanvasController* canvas) { return canvas->gameObject().activeSelf(); }

    UIManager* manager = nullptr;
};

}  // namespace

TEST_F(CanvasManagerTest, ASwitchFadesTheOldCanvasOutThenTheNewOneIn) {
    UICanvasController* a = MakeCanvas("A", true);
    UICanvasController* b = MakeCanvas("B", false);
    manager->SwitchCanvasTo(a);
    // The two times are the fade-out of A and the fade-in of B, which run one after the other: A
    // from 0 to 0.3 s, B from 0.3 to 0.6 s.
    manager->SwitchCanvasTo(b, 0.3f, 0.3f);
    EXPECT_EQ(manager->ActiveCanvas(), b);
    EXPECT_FLOAT_EQ(Alpha(a), 1);
    // The logical state flips in the call itself, while the picture still has its full alpha;
    // IsActive and Live may therefore disagree during a fade.
    EXPECT_FALSE(a->IsActive());
    StepFor(0.16f);
    // 0.16 of 0.3 s gives 1 - 0.53 = 0.47, within the tolerance of a half.
    EXPECT_NEAR(Alpha(a), 0.5f, 0.04f);
    EXPECT_FALSE(Live(b));
    StepFor(0.16f);
    EXPECT_FALSE(Live(a));
    EXPECT_TRUE(Live(b)) << "B comes up 0.3 s after the call";
    // 0.32 s have passed, so B is about one 0.02 s frame into its fade, near 0.07 at most.
    EXPECT_LT(Alpha(b), 0.15f);
    StepFor(0.16f);
    EXPECT_NEAR(Alpha(b), 0.5f, 0.1f);
    StepFor(0.2f);
    EXPECT_FLOAT_EQ(Alpha(b), 1);
    EXPECT_FALSE(b->gameObject().GetComponent<CanvasGroup>()->enabled()) << "the group is off once the fade ends";
}

TEST_F(CanvasManagerTest, FromACanvasWithoutATransitionTheNewFadeStartsAtOnce) {
    UICanvasController* a = MakeCanvas("A", true, false);
    UICanvasController* b = MakeCanvas("B", false);
    manager->SwitchCanvasTo(a);
    manager->SwitchCanvasTo(b, 0.3f, 0.3f);
    // With no transition on A there is nothing to wait for: A goes dark and B goes live inside the
    // call, without a frame stepped.
    EXPECT_FALSE(Live(a));
    EXPECT_TRUE(Live(b));
    StepFor(0.16f);
    EXPECT_NEAR(Alpha(b), 0.5f, 0.1f);
}

TEST_F(CanvasManagerTest, ACanvasSwitchedAwayDuringATransitionNeverShowsAndTheNewestFadesInOnce) {
    UICanvasController* a = MakeCanvas("A", true);
    UICanvasController* b = MakeCanvas("B", false);
    UICanvasController* c = MakeCanvas("C", false);
    manager->SwitchCanvasTo(a);
    manager->SwitchCanvasTo(b, 0.3f, 0.3f);
    // A is a third of the way out here, so B is still waiting and has not been shown yet.
    StepFor(0.1f);
    manager->SwitchCanvasTo(c, 0.3f, 0.3f);
    float lastAlpha = 0;
    bool bShown = false, cFell = false;
    // 40 frames of 0.02 s make 0.8 s, enough for the rest of A's fade-out and the whole of C's
    // fade-in. Looking at each frame catches a B that flashes up briefly, which a check at the end
    // would miss.
    for (int frame = 0; frame < 40; ++frame) {
        Step(0.02f);
        bShown = bShown || Live(b);
        if (Live(c)) {
            // A restarted fade would drop the alpha back towards 0; the small margin keeps float
            // rounding from counting as a fall.
            cFell = cFell || Alpha(c) < lastAlpha - 1e-6f;
            lastAlpha = Alpha(c);
        }
    }
    EXPECT_FALSE(bShown);
    EXPECT_FALSE(Live(a));
    EXPECT_FALSE(cFell) << "C's fade in is not restarted";
    EXPECT_FLOAT_EQ(Alpha(c), 1);
    EXPECT_EQ(manager->ActiveCanvas(), c);
}

TEST_F(CanvasManagerTest, FadesShorterThanTheMinimumApplyAtOnce) {
    struct Case {
        float fade;
        bool runs;
    };
    // The limit itself still fades: 0.05 s runs, 0.04 s does not.
    for (const Case& k : {Case{0.04f, false}, Case{0.05f, true}}) {
        UICanvasController* canvas = MakeCanvas("Canvas", false);
        canvas->EnableCanvas(true, k.fade);
        // A fade that runs has put the alpha at 0 by the time the call returns; one that is
        // skipped leaves it at 1.
        EXPECT_EQ(Alpha(canvas), k.runs ? 0.f : 1.f) << k.fade;
        EXPECT_TRUE(canvas->IsActive());
        canvas->EnableCanvas(false, k.fade);
        // Hiding with a fade keeps the object live until the fade ends, while a skipped fade
        // switches it off in the call.
        EXPECT_EQ(Live(canvas), k.runs) << k.fade;
        Engine::Destroy(&canvas->gameObject());
        StepFor(0.1f);
    }
}

TEST_F(CanvasManagerTest, StatesShowOneAtATimeAndSettingTheActiveStateAgainDoesNothing) {
    UICanvasController* holder = MakeCanvas("Holder", false);
    UICanvasController* first = MakeCanvas("First", false, true, &holder->transform());
    UICanvasController* second = MakeCanvas("Second", false, true, &holder->transform());
    holder->SetState(first, 0);
    EXPECT_TRUE(first->IsChildCanvas());
    EXPECT_TRUE(Live(first));
    holder->SetState(second, 0.2f);
    // The repeat must not restart the change with the longer time: at 0.5 s the old state would
    // still be fading out when the second is expected after 0.22 s.
    holder->SetState(second, 0.5f);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(Live(second)) << "the new state waits for the old one's fade-out";
    StepFor(0.22f);
    EXPECT_TRUE(Live(second));
    StepFor(0.22f);
    EXPECT_FLOAT_EQ(Alpha(second), 1);
    EXPECT_FALSE(Live(first));

    manager->SwitchCanvasTo(second);
    // The refusal is visible in two ways, the logged message and an active canvas that stays null,
    // since this test has switched to no other canvas.
    EXPECT_TRUE(LogContains(
        "Not allowed to switch canvas to sub canvas!\nIt should be switched by it's holder/parent canvas."));
    EXPECT_EQ(manager->ActiveCanvas(), nullptr);
}

TEST_F(CanvasManagerTest, TopLevelCanvasesMoveUnderTheManagerAndGoWithTheSceneChange) {
    GameObject* container = GameObject::Create("SceneUI");
    UICanvasController* menu = MakeCanvas("Menu", true, true, &container->transform());
    // Announced when it woke: moved under the manager with its child state left in place.
    EXPECT_EQ(menu->transform().parent(), &manager->transform());
    UICanvasController* state = MakeCanvas("State", true, true, &menu->transform());
    EXPECT_EQ(state->transform().parent(), &menu->transform());
    // The lookup by name also reaches a canvas nested in another one, not just those directly
    // under the manager.
    EXPECT_EQ(manager->GetCanvas<UICanvasController>("State"), state);
    manager->SwitchCanvasTo(menu);
    manager->OnSceneChanged();
    // The frame lets the destruction take effect before the lookups below.
    Step(0.02f);
    EXPECT_EQ(GameObject::Find("Menu"), nullptr);
    EXPECT_EQ(manager->ActiveCanvas(), nullptr) << "a destroyed canvas counts as none";
    EXPECT_EQ(manager->GetCanvas<UICanvasController>(), nullptr);
}

namespace {
class SlidingCanvasTest : public CanvasManagerTest {
protected:
    void SetUp() override {
        CanvasManagerTest::SetUp();
        Engine::RegisterUITypes();
        Game::RegisterSafeAreaTypes();
        Game::RegisterUIFrameworkTypes();
        Engine::Assets::SetRoot(std::string(VELMORA_SOURCE_ASSETS) + "/../tests/framework/ui/fixtures");
        // Screen size is global as well, so it is remembered here and restored in TearDown
        // together with zero insets.
        width = Engine::Screen::width(), height = Engine::Screen::height();
    }
    void TearDown() override {
        Engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
        Engine::Screen::SetSize(width, height);
        CanvasManagerTest::TearDown();
    }
    int width = 0, height = 0;
};
}  // namespace

TEST_F(SlidingCanvasTest, AGroupHidingPastTheTopEdgeIsPushedOutByTheUnsafeInset) {
    Engine::Screen::SetSize(540, 1170);
    Engine::Screen::SetSafeAreaInsets(0, 88, 0, 0);
    GameObject* go = Engine::Instantiate("templates/SlidingCanvas");
    ASSERT_NE(go, nullptr);
    auto* canvas = go->GetComponent<UICanvasController>();
    canvas->EnableCanvas(true, 0.3f);
    auto* bar = go->transform().Find("SafeArea/TopBar")->gameObject().GetComponent<Engine::RectTransform>();
    // The unsafe inset is in screen pixels and has to be turned into canvas units: 88 * 1920 /
    // 1170 = 144.4. The bar therefore starts at -40 + 300 + 144.4 = 404.4, and it is there before
    // any frame has been stepped.
    EXPECT_NEAR(bar->anchoredPosition.y, -40 + 300 + 88 * 1920.f / 1170, 0.05f)
        << "a show slides in from the hidden place";
    StepFor(0.32f);
    EXPECT_FLOAT_EQ(bar->anchoredPosition.y, -40);
}

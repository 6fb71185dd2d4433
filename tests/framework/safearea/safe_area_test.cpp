/*
 * Checks that SafeAreaManager turns the screen's safe area into insets and that SafeArea panels
 * move their anchors to fit. The fixture sets up a portrait screen, Panel builds a panel from
 * scene data, and Manager returns the shared manager with a listener that counts updates. Panels
 * are fitted when they register, and afterwards when a frame finds that the screen has changed.
 * Expected anchors are pixels divided by the screen size, so 60 of 2400 becomes 0.025.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"
#include "framework/safearea/Registration.h"
#include "framework/safearea/SafeArea.h"
#include "framework/safearea/SafeAreaManager.h"
#include "support/EngineFixture.h"

using Engine::Vector2;
using Engine::Vector4;
using Game::UI::SafeArea;
using Game::UI::SafeAreaManager;
using Game::UI::SafeAreaSides;

namespace {

// A portrait phone with a notch at the top and a home bar at the bottom.
class SafeAreaTest : public Test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Engine::Screen::SetSize(1080, 2400);
        Engine::Screen::SetSafeAreaInsets(0, 132, 0, 60);  // safe area (0, 60, 1080, 2208)
        Engine::RegisterUITypes();
        Game::RegisterSafeAreaTypes();
    }
    // A panel conforming on the given axes, from data as a scene file gives it.
    Engine::RectTransform* Panel(bool conformX, bool conformY) {
        // The anchors start stretched over the whole parent, so an axis the panel doesn't conform
        // to stays at 0 and 1.
        const nlohmann::json doc = {
            {"objects",
             nlohmann::json::array(
                 {{{"name", "Panel"},
                   {"components",
                    nlohmann::json::array(
                        {{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
                         {{"type", "SafeArea"}, {"fields", {{"_conformX", conformX}, {"_conformY", conformY}}}}})}}})}};
        Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
        {
            Engine::ObjectBuilder builder(scene);
            EXPECT_TRUE(builder.BuildScene(doc, "panel")) << builder.error();
        }
        // Takes the last root object, which relies on the panel just built being at the end of the
        // scene's list.
        return scene.GetRootGameObjects().back()->GetComponent<Engine::RectTransform>();
    }
    // Adds the listener on the first call alone, since a second one would count each update twice.
    // The manager does its first refresh when it is created, before the listener is there, so
    // updates starts at 0.
    SafeAreaManager& Manager() {
        SafeAreaManager* manager = SafeAreaManager::Instance();
        if (!listening)
            manager->OnSaveAreaUpdated.Add(nullptr, this, [this](Vector4 insets) {
                ++updates;
                lastInsets = insets;
            });
        listening = true;
        return *manager;
    }

    bool listening = false;
    int updates = 0;
    Vector4 lastInsets{-1, -1, -1, -1};
};

void ExpectAnchors(const Engine::RectTransform& rect, Vector2 min, Vector2 max) {
    EXPECT_FLOAT_EQ(rect.anchorMin.x, min.x);
    EXPECT_FLOAT_EQ(rect.anchorMin.y, min.y);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, max.x);
    EXPECT_FLOAT_EQ(rect.anchorMax.y, max.y);
}

TEST_F(SafeAreaTest, InsetsComeFromTheSafeAreaAndPanelsFitOnTheAxesTheyConformTo) {
    SafeAreaManager& manager = Manager();
    Step(0.02f);
    // The offsets hold the top inset third and the bottom one fourth, unlike SetSafeAreaInsets,
    // which takes left, top, right, bottom.
    EXPECT_EQ(manager.SafeAreaOffsets(), Vector4(0, 0, 132, 60));
    EXPECT_EQ(manager.SafeAreaRect(), (Engine::Rect{0, 60, 1080, 2208}));
    EXPECT_FALSE(manager.IsSafeAreaEmpty());
    EXPECT_EQ(manager.gameObject().name(), "SafeAreaManager");

    // Registered after the last change, each panel gets the last safe area at once.
    ExpectAnchors(*Panel(false, true), {0, 60.f / 2400}, {1, 2268.f / 2400});
    // The left and right insets are 0, so a panel that fits itself across alone keeps the full
    // area.
    ExpectAnchors(*Panel(true, false), {0, 0}, {1, 1});
}

TEST_F(SafeAreaTest, NothingIsAppliedOrRaisedUntilTheAreaTheSizeOrTheOrientationChanges) {
    SafeAreaManager& manager = Manager();
    Engine::RectTransform* panel = Panel(true, true);
    Step(0.02f, 3);
    EXPECT_EQ(updates, 0) << "the manager's first refresh ran when it was created";
    // Anchors set by hand survive the next frame, because the manager doesn't fit panels again
    // while the screen stays the same.
    panel->SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
    Step(0.02f);
    ExpectAnchors(*panel, {0.25f, 0.25f}, {0.75f, 0.75f});

    Engine::Screen::SetSize(2400, 1080);  // turned to landscape; the insets follow the screen
    Step(0.02f, 2);
    // Size, safe area and orientation all changed, but they are reported as one update.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(lastInsets, Vector4(0, 0, 132, 60));
    EXPECT_EQ(manager.ScreenOrientation(), Engine::ScreenOrientation::LandscapeLeft);
    // The same insets now divide a height of 1080: 60 / 1080 at the bottom and 948 / 1080 at the
    // top.
    ExpectAnchors(*panel, {0, 60.f / 1080}, {1, (1080.f - 132) / 1080});

    Engine::Screen::SetSafeAreaInsets(0, 0, 0, 0);
    Step(0.02f);
    EXPECT_EQ(updates, 2);
    // Empty means that there are no insets, not that the area has no size: the panel gets the
    // whole screen.
    EXPECT_TRUE(manager.IsSafeAreaEmpty());
    ExpectAnchors(*panel, {0, 0}, {1, 1});
}

TEST_F(SafeAreaTest, SidesReadOneInsetEachAndAnInvalidSideIsAnError) {
    Engine::Screen::SetSafeAreaInsets(10, 20, 30, 40);
    SafeAreaManager& manager = Manager();
    // Four different insets make a mixed-up side visible. None also gives 0, but without the error
    // that an unknown side logs.
    const std::pair<SafeAreaSides, float> cases[] = {{SafeAreaSides::Left, 10},
                                                     {SafeAreaSides::Right, 30},
                                                     {SafeAreaSides::Top, 20},
                                                     {SafeAreaSides::Bottom, 40},
                                                     {SafeAreaSides::None, 0}};
    for (auto [side, inset] : cases) EXPECT_EQ(manager.GetSafeAreaSize(side), inset) << static_cast<int>(side);
    EXPECT_FALSE(LogContains("Invalid Vector4 index!"));
    EXPECT_EQ(manager.GetSafeAreaSize(static_cast<SafeAreaSides>(7)), 0);
    EXPECT_TRUE(LogContains("Invalid Vector4 index!"));
}

TEST_F(SafeAreaTest, ASecondManagerGoesAndADestroyedPanelIsDropped) {
    SafeAreaManager& manager = Manager();
    Engine::GameObject::Create("Copy")->AddComponent<SafeAreaManager>();
    Engine::RectTransform* panel = Panel(true, true);
    // The panel registered with the manager before it goes, so the resize below would reach it if
    // it were still on the list.
    Engine::Destroy(&panel->gameObject());
    Step(0.02f);
    EXPECT_EQ(Engine::GameObject::Find("Copy"), nullptr);
    EXPECT_EQ(SafeAreaManager::Instance(), &manager);
    Engine::Screen::SetSize(1080, 1920);
    Step(0.02f);
    // A single update also shows that the surplus manager has not raised one of its own.
    EXPECT_EQ(updates, 1);
}

}  // namespace

namespace {

// Panels that come up before any manager (two in one load) make one, are all fitted, and those that
// keep clear of the banner end above the strip it holds, moving when it comes and goes.
TEST_F(SafeAreaTest, PanelsWithoutAManagerMakeOneAndAPanelClearOfTheBannerFollowsIt) {
    // The data leaves out _conformY, and the panels are still fitted in height, so conforming is
    // the default on that axis.
    const nlohmann::json panel = {
        {"components",
         nlohmann::json::array({{{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}}},
                                {{"type", "SafeArea"}, {"fields", {{"_clearBanner", true}}}}})}};
    nlohmann::json first = panel, second = panel;
    first["name"] = "First";
    second["name"] = "Second";
    Engine::Scene& scene = Engine::SceneManager::GetActiveScene();
    {
        Engine::ObjectBuilder builder(scene);
        // Both panels are in one document, so the second comes up in the same load in which the
        // first one finds no manager.
        ASSERT_TRUE(builder.BuildScene({{"objects", nlohmann::json::array({first, second})}}, "panels"))
            << builder.error();
    }
    // Asks whether a manager exists instead of calling Instance(), through which the other tests
    // get theirs without setting one up.
    ASSERT_TRUE(SafeAreaManager::HasInstance());
    auto anchors = [&](const char* name) {
        return Engine::GameObject::Find(name)->GetComponent<Engine::RectTransform>();
    };
    for (const char* name : {"First", "Second"}) ExpectAnchors(*anchors(name), {0, 60.f / 2400}, {1, 2268.f / 2400});
    // The strip sits on top of the bottom inset: 60 + 150 = 210. The upper edge stays at 2268,
    // which is 2400 - 132.
    Engine::Screen::SetReservedBottom(150);
    Step(0.02f);
    for (const char* name : {"First", "Second"}) ExpectAnchors(*anchors(name), {0, 210.f / 2400}, {1, 2268.f / 2400});
    Engine::Screen::SetReservedBottom(0);
    Step(0.02f);
    ExpectAnchors(*anchors("Second"), {0, 60.f / 2400}, {1, 2268.f / 2400});
}

}  // namespace

/*
 * Checks that a toggle keeps one on/off state, reports real changes once, and shows the matching
 * picture on an image or a renderer. Both objects are built from JSON, so the reading of their
 * fields is covered too. A click, Toggle and SetIsOn all lead to the same state, and an empty
 * picture is shown by disabling the component that draws.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "WidgetFixture.h"
#include "engine/data/ObjectBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Render.h"
#include "engine/ui/Button.h"
#include "framework/widgets/Toggles.h"

namespace {

using Game::UI::ImageToggle;
using Game::UI::SpriteToggle;

// A switch on a button (the picture on when on, none when off) and a lamp in the world whose colour
// follows its toggle, both built from data as a scene would build them.
class TogglesTest : public Test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Engine::RegisterRenderTypes();
        // The switch gives no "_isOn" and starts on, while the lamp sets it to false. The lamp's
        // "_spriteRenderer" refers to the lamp itself by name, where a mesh renderer does the
        // drawing.
        const nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
          {"name": "Switch", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
            {"type": "ImageToggle", "fields": {"_onSprite": {"color": [0.2, 0.8, 0.3, 1], "shape": "Circle"},
                                               "_offSprite": {"empty": true}}}]},
          {"name": "Lamp", "components": [{"type": "MeshFilter", "fields": {"primitive": "Sphere"}}, {"type": "MeshRenderer"},
            {"type": "SpriteToggle", "fields": {"_isOn": false, "_spriteRenderer": {"ref": "Lamp"},
                                                "_onSprite": {"color": [1, 0.9, 0.2, 1]}, "_offSprite": {"empty": true}}}]}]})");
        Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
        // A fatal failure in SetUp makes gtest skip the test body, which would otherwise use the
        // null pointers below.
        ASSERT_TRUE(builder.BuildScene(scene, "toggles.json")) << builder.error();
        toggle = Engine::GameObject::Find("Switch")->GetComponent<ImageToggle>();
        lamp = Engine::GameObject::Find("Lamp")->GetComponent<SpriteToggle>();
        image = toggle->gameObject().GetComponent<Engine::Image>();
        // Added after the build, so the list holds later changes and not the initial state.
        toggle->OnStateChanged.Add(nullptr, this, [this](bool on) { changes.push_back(on); });
    }
    ImageToggle* toggle = nullptr;
    SpriteToggle* lamp = nullptr;
    Engine::Image* image = nullptr;
    std::vector<bool> changes;
};

TEST_F(TogglesTest, AClickFlipsTheToggleAndThePictureFollowsItsState) {
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggle->Button(), toggle->gameObject().GetComponent<Engine::Button>()) << "its own object's button";
    EXPECT_TRUE(image->enabled()) << "created on: the on picture";
    EXPECT_EQ(image->shape, Engine::ImageShape::Circle);

    toggle->Button()->onClick.Invoke();
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(image->enabled()) << "the empty off picture hides the image";
    toggle->SetIsOn(false);
    // One entry after two calls: the click turned the toggle off, and SetIsOn(false) found it off
    // already.
    EXPECT_EQ(changes, std::vector<bool>{false}) << "setting the same state raises nothing";
    toggle->Toggle();
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // The order of the arguments matters: the toggle is on here and the image disappears, so the
    // second, empty picture is the one for on and the first is the one for off.
    toggle->Set({.empty = false, .color = {1, 0, 0, 1}}, {.empty = true});
    EXPECT_FALSE(image->enabled()) << "new pictures apply at once";
    toggle->SetRaycastTarget(false);
    EXPECT_FALSE(toggle->RaycastTarget());
    // The flag is passed on to the image, which is what pointer hits are tested against.
    EXPECT_FALSE(image->raycastTarget);
}

TEST_F(TogglesTest, ARendererToggleShowsItsColourOnlyWhenOn) {
    auto* renderer = lamp->gameObject().GetComponent<Engine::MeshRenderer>();
    EXPECT_FALSE(lamp->IsOn());
    EXPECT_FALSE(renderer->enabled()) << "created off, with no off picture";
    lamp->Toggle();
    EXPECT_TRUE(renderer->enabled());
    // Green is 0.9 in the "_onSprite" colour of the data, so the material has taken that colour
    // over.
    const Engine::Color lit = renderer->material().GetColor(Engine::Material::kColor);
    EXPECT_FLOAT_EQ(lit.g, 0.9f);
}

}  // namespace

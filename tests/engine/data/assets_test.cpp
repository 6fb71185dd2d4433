/*
 * Checks that asset reads stay below the asset root and that the layer table loaded from the
 * project's own assets maps names and numbers both ways. The first test reads from the fixture
 * root; the second switches to the real assets before loading the table.
 */
#include <gtest/gtest.h>

#include "DataTest.h"
#include "engine/data/Assets.h"
#include "engine/data/Layers.h"

using namespace Engine;

namespace {

class AssetsTest : public DataTest::Fixture {};

TEST_F(AssetsTest, PathsMayNotLeaveTheAssetRoot) {
    std::string text, error;
    EXPECT_TRUE(Assets::ReadText("scenes/scenes.json", text, error)) << error;
    EXPECT_NE(text.find("Main"), std::string::npos);
    // Absolute, climbing and empty paths are all refused, and each error must quote the path it
    // was given.
    for (const char* bad : {"/etc/passwd", "../DataTest.h", "scenes/../../DataTest.h", ""}) {
        SCOPED_TRACE(bad);
        error.clear();
        EXPECT_FALSE(Assets::ReadText(bad, text, error));
        EXPECT_NE(error.find(std::string("'") + bad + "'"), std::string::npos) << error;
    }
    EXPECT_FALSE(Assets::SetRoot(FixtureRoot() + "/nowhere", error));
    EXPECT_NE(error.find("nowhere' not found"), std::string::npos);
    // A failed `SetRoot` leaves the earlier root in force.
    EXPECT_EQ(Assets::Root(), FixtureRoot());
}

TEST_F(AssetsTest, ShippedLayerTableNamesTheGameLayers) {
    Assets::SetRoot(VELMORA_SOURCE_ASSETS);
    ASSERT_EQ(Layers::Load(), "");
    const std::pair<int, const char*> expected[] = {
        {0, "Default"},     {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"},   {5, "UI"},
        {8, "Player"},      {9, "Enemy"},         {10, "Obstacle"},      {11, "Ground"}, {12, "Ragdoll"},
        {13, "Projectile"}, {14, "Barrel"},       {15, "Pickup"},        {16, "Door"}};
    for (auto [layer, name] : expected) {
        EXPECT_EQ(Layers::NameToLayer(name), layer);
        EXPECT_EQ(Layers::LayerToName(layer), name);
    }
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::NameToLayer("Sky"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::Mask({"Player", "Obstacle"}), (1 << 8) | (1 << 10));
    // An unknown name adds no bit and is logged; the known names still count, giving 256 here.
    EXPECT_EQ(Layers::Mask({"Player", "Sky"}), 1 << 8);
    EXPECT_TRUE(LogContains("no layer is named 'Sky'"));
}

}  // namespace

/*
 * Loads the scene Main, adds an object kept across loads, and checks the JSON that StateDump gives
 * for them. Objects lists the objects without components; Describe, called for one object, adds
 * them with their fields. SceneLoader must be installed before the load.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DataTest.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/StateDump.h"

using namespace Engine;
using nlohmann::json;

namespace {

class StateDumpTest : public DataTest::Fixture {};

TEST_F(StateDumpTest, ListsEveryObjectOfEveryLoadedSceneWithWorldPositions) {
    ASSERT_TRUE(SceneLoader::Install());
    ASSERT_EQ(SceneManager::LoadSceneNow("Main"), "");
    GameObject* keeper = GameObject::Create("Keeper");
    DontDestroyOnLoad(*keeper);

    const json dump = StateDump::Objects();
    // Finds an entry by its full path and returns a null value when there is none, which the
    // assertion below catches before fields are read.
    auto entry = [&](const std::string& path) {
        for (const json& e : dump)
            if (e["path"] == path) return e;
        return json();
    };
    const json gun = entry("Enemies/Guard1/Gun");
    ASSERT_FALSE(gun.is_null()) << dump.dump(2);
    EXPECT_EQ(gun["scene"], "Main");
    EXPECT_EQ(gun["tag"], "Untagged");
    // The dump gives the world position, not the offset from Guard1.
    EXPECT_EQ(gun["position"], json::parse("[3, 1, 4.5]"));
    EXPECT_EQ(entry("Player")["layer"], 8);
    EXPECT_EQ(entry("Hidden")["active"], false);
    EXPECT_EQ(entry("Keeper")["scene"], "DontDestroyOnLoad");
    EXPECT_FALSE(gun.contains("components"));

    const json components =
        StateDump::Describe(*SceneManager::GetActiveScene().FindByPath("Enemies/Guard1/Gun"), true)["components"];
    ASSERT_EQ(components.size(), 1u);
    EXPECT_EQ(components[0]["type"], "Probe");
    EXPECT_EQ(components[0]["enabled"], true);
    EXPECT_EQ(components[0]["fields"]["count"], 5);
    EXPECT_EQ(components[0]["fields"]["target"], json({{"ref", "Player"}}));
}

}  // namespace

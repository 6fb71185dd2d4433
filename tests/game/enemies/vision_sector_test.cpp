/*
 * Runs a guard's vision sector frame by frame and checks what it sees, the fan mesh it builds, its
 * width over the blink cycle and the events it raises. The VisionTest fixture collects events as
 * strings in the order they arrive, so the comparisons cover order and number as well. Tests that
 * loop over cases start a new level for each one and place walls, player and settings before the
 * sector. Widths follow from the cycle: the phase of the scaled game time within the period
 * decides whether the fan closes, stays shut, opens or stays open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/FieldLinks.h"
#include "engine/data/JsonReader.h"
#include "game/enemies/VisionScene.h"
#include "game/feel/ConeMesh.h"

using namespace Test;
using Strings = std::vector<std::string>;

namespace {

// The static event comes before the instance event, and comparing whole lists makes that order
// part of the contract.
const Strings kDetectedPair{"static detected", "instance detected"};
const Strings kUndetectedPair{"static undetected", "instance undetected"};

// The guard stands at the origin looking along +z; its rays run 1 m above the ground.
TEST_F(VisionTest, WallsEndRaysAndHideThePlayerWhileTheFanRunsOnPastThePlayer) {
    struct Case {
        const char* what;
        float playerX, playerZ;
        bool wall;  // front face at z = 2.75
        bool seen;
        float middleReach;
    };
    // The player beside the fan is about 4.1 m away, within the range of 5, but some 76° off the
    // axis, far outside the half width of about 44°.
    const Case cases[] = {
        {"in front of the wall", 0, 2, true, true, 2.75f},   {"behind the wall", 0, 4, true, false, 2.75f},
        {"in the open, within range", 0, 4, false, true, 5}, {"out of range", 0, 6, false, false, 5},
        {"beside the fan", -4, 1, false, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewLevel();
        if (c.wall) MakeWall(0, 3);
        MakePlayer(c.playerX, c.playerZ);
        VisionSector* sector = MakeSector({0, 0, 0});
        Step(0.02f);
        EXPECT_EQ(sector->playerSpotted(), c.seen);
        EXPECT_EQ(sector->isPlayerInSector(), c.seen);
        // The middle ray ends at the wall or at the full range of 5. A player standing at 2 m does
        // not shorten it.
        EXPECT_NEAR(MiddleReach(*sector), c.middleReach, 1e-3f);
        EXPECT_EQ(events, c.seen ? kDetectedPair : Strings{});
    }
}

TEST_F(VisionTest, FanHasOneTriangleBetweenNeighbouringRaysAndAtLeastTwo) {
    struct Case {
        float resolution;
        // Resolution times width, but at least 2: 0.5 * 88 = 44 and 2 * 88 = 176, while 0.01 * 88
        // = 0.88 is raised to 2.
        size_t triangles;
    };
    // The first frame is 0.02 s into the closing stretch: the fan is 88° wide.
    // Not a number, and absurdly fine fans (capped at ten rays per degree all round), come from bad data.
    const Case cases[] = {{0, 2}, {0.01f, 2}, {0.02f, 2}, {0.5f, 44}, {2, 176}, {std::nanf(""), 2}, {1e9f, 36000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "resolution " << c.resolution);
        NewLevel();
        MakeWall(0, 3);
        VisionSector* sector = MakeSector({0, 0, 0});
        sector->resolution = c.resolution;
        Step(0.02f);
        // The width after one frame is 90 * (1 - 0.02 / 0.9) = 88; the expected triangle counts
        // rest on it.
        ASSERT_NEAR(sector->currentFov(), 88, 1e-3f);
        const auto& mesh = sector->mesh();
        // Neighbouring triangles share a ray, so n triangles need n + 1 rays.
        const size_t rays = c.triangles + 1;
        ASSERT_EQ(sector->rayEnds().size(), rays);
        ASSERT_EQ(mesh.vertexCount(), Game::Feel::ConeMesh::VertexCount(rays));
        ASSERT_EQ(mesh.uvs().size(), mesh.vertexCount());
        EXPECT_EQ(mesh.vertices()[0], Engine::Vector3(0));
        // The fill's triangles close the list, after the edge band drawn over them.
        const auto& t = mesh.triangles();
        // Strictly more than the fill, because the edge band has triangles of its own in the same
        // list.
        ASSERT_GT(t.size(), 3 * c.triangles);
        const size_t fill = t.size() - 3 * c.triangles;
        // Triangle i joins the apex, vertex 0, with vertices i and i + 1. A different vertex order
        // or winding would fail here.
        for (uint32_t i = 1; i <= c.triangles; ++i) {
            EXPECT_EQ(t[fill + 3 * (i - 1)], 0u);
            EXPECT_EQ(t[fill + 3 * (i - 1) + 1], i);
            EXPECT_EQ(t[fill + 3 * (i - 1) + 2], i + 1);
        }
        // Left edge first, right edge last, 44° either side; the drawn points use the cheap sine.
        const Engine::Vector3 left = sector->rayEnds().front(), right = sector->rayEnds().back();
        EXPECT_LT(left.x, 0);
        EXPECT_GT(right.x, 0);
        // The tolerance of 2.5° makes room for the error of the cheap sine; the ray is meant to be
        // at exactly half the width.
        EXPECT_NEAR(std::atan2(right.x, right.z) / 0.017453292f, 44, 2.5f);
    }
}

TEST_F(VisionTest, SeeingIsAnnouncedOnceWhenItStartsAndOnceWhenItStops) {
    Engine::CapsuleCollider* player = MakePlayer(0, 2);
    VisionSector* sector = MakeSector({0, 0, 0});
    Step(0.02f, 2);
    EXPECT_EQ(events, kDetectedPair) << "two frames seen, one pair";
    // Nine metres is beyond the range of 5. The event list is not cleared, so the next comparison
    // also proves that no extra pair came in between.
    player->transform().SetPosition({0, 1, 9});
    Step(0.02f, 2);
    EXPECT_EQ(events, (Strings{"static detected", "instance detected", "static undetected", "instance undetected"}));
    EXPECT_FALSE(sector->isPlayerInSector());
}

TEST_F(VisionTest, ClosedSectorHasNoFanAndLosesThePlayerWithOnePair) {
    MakePlayer(0, 2);
    VisionSector* sector = MakeSector({0, 0, 0});
    StepTo(0.6);  // closing: 30° wide and still on the player
    ASSERT_TRUE(sector->isPlayerInSector());
    // The first detected pair is dropped, so that the lists below begin with the closing of the
    // sector.
    events.clear();
    // A shut sector loses the player although it has not moved, and its mesh is emptied instead of
    // keeping the last fan.
    StepTo(1.0);  // closed from 0.9 s to 1.2 s of the 3 s cycle
    EXPECT_EQ(sector->currentFov(), 0);
    EXPECT_EQ(sector->mesh().vertexCount(), 0u);
    EXPECT_EQ(sector->mesh().triangles().size(), 0u);
    EXPECT_EQ(events, kUndetectedPair);
    StepTo(1.5);  // opening again
    // The fan is 30° wide again by now, (1.5 - 1.2) / 0.9 * 90, and finds the player once more,
    // which adds one detected pair to the list.
    EXPECT_EQ(events, (Strings{"static undetected", "instance undetected", "static detected", "instance detected"}));
}

TEST_F(VisionTest, TurningTheSectorOffRaisesOnlyTheStaticUndetectedAndOnlyWhileSeeing) {
    struct Case {
        const char* what;
        bool seeing;
        int how;  // 0 Disable(), 1 the guard deactivated, 2 the guard destroyed
        Strings expected;
    };
    // Listeners to the static event learn that the player is out of sight, while those of the
    // single sector hear nothing when it is turned off. A sector that was not seeing raises
    // neither event.
    const Case cases[] = {
        {"Disable while seeing", true, 0, {"static undetected"}},
        {"guard deactivated while seeing", true, 1, {"static undetected"}},
        {"guard destroyed while seeing", true, 2, {"static undetected"}},
        {"Disable while not seeing", false, 0, {}},
        {"guard destroyed while not seeing", false, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewLevel();
        MakePlayer(0, c.seeing ? 2 : 9);
        VisionSector* sector = MakeSector({0, 0, 0});
        // One frame is needed before the sector knows whether it sees the player; turning it off
        // earlier would test the wrong state.
        Step(0.02f);
        ASSERT_EQ(sector->isPlayerInSector(), c.seeing);
        events.clear();
        Engine::GameObject& guard = sector->transform().parent()->gameObject();
        if (c.how == 0)
            sector->Disable();
        else if (c.how == 1)
            guard.SetActive(false);
        else
            Engine::Destroy(&guard);
        // The extra frame would also reveal an event raised late or a second time.
        Step(0.02f);
        EXPECT_EQ(events, c.expected);
        // The sector is used again just in the case where its guard still exists; after a
        // destruction the pointer may no longer be valid.
        if (c.how == 1) {
            EXPECT_FALSE(sector->gameObject().activeSelf()) << "the sector switches its own object off";
            guard.SetActive(true);
            Step(0.02f);
            EXPECT_EQ(events, c.expected) << "and stays off when its guard comes back";
        }
    }
}

// Widths over the 3 s cycle (0.9 s closing, 0.3 s closed, 0.9 s opening, 0.9 s open).
TEST_F(VisionTest, BlinkFollowsScaledGameTimeAndTheIntimidationUpgrade) {
    struct Case {
        const char* what;
        float timeScale;
        int intimidation;  // level 1 doubles the cycle
        // Counted in unscaled seconds; the sector's phase is this value times the time scale.
        double realTime;
        float width;
        float tolerance = 0.05f;
    };
    // Closing gives 90 * (1 - 0.3 / 0.9) = 60. Slow motion reaches the same phase at 1.5 * 0.2 =
    // 0.3 s, the next cycle at 3.3 - 3 = 0.3 s, and the doubled cycle at 0.6 s, since its closing
    // stretch lasts 1.8 s. Opening gives (1.5 - 1.2) / 0.9 * 90 = 30.
    const Case cases[] = {
        {"closing", 1, 0, 0.3, 60},
        {"slow motion, five times later", 0.2f, 0, 1.5, 60},
        {"closed", 1, 0, 1.0, 0},
        {"slow motion, closed", 0.2f, 0, 5.0, 0},
        {"opening", 1, 0, 1.5, 30},
        {"open: the last opening width, a frame short of full", 1, 0, 2.5, 89.7f, 0.35f},
        {"next cycle, closing", 1, 0, 3.3, 60},
        {"intimidation: the cycle is 6 s", 1, 1, 0.6, 60},
        {"intimidation: closed later", 1, 1, 2.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewLevel();
        // The upgrade and the time scale are set before the sector exists, so its first frame
        // already runs with them.
        SetIntimidationLevel(c.intimidation);
        Engine::Time::SetTimeScale(c.timeScale);
        VisionSector* sector = MakeSector({0, 0, 0});
        StepTo(c.realTime);
        EXPECT_NEAR(sector->currentFov(), c.width, c.tolerance);
    }
}

TEST_F(VisionTest, WidthStandsStillAtTimeScaleZeroAndAPurchaseCountsAtOnce) {
    VisionSector* sector = MakeSector({0, 0, 0});
    StepTo(0.3);
    ASSERT_NEAR(sector->currentFov(), 60, 0.05f);
    Engine::Time::SetTimeScale(0);
    // A whole second passes in real time, enough to shut the eyes at normal speed, but game time
    // stands at 0.3 s.
    StepTo(1.3);
    EXPECT_NEAR(sector->currentFov(), 60, 0.05f);
    Engine::Time::SetTimeScale(1);
    SetIntimidationLevel(1);  // now at 0.32 s of a 6 s cycle
    Step(0.02f);
    // The elapsed 0.32 s is kept and read against the new period, not stretched with it, which
    // gives 74°. The old 3 s cycle would give 58°.
    EXPECT_NEAR(sector->currentFov(), 90 * (1 - 0.32f / 1.8f), 0.05f);
}

TEST_F(VisionTest, PeriodOfZeroLeavesTheWidthAsItIs) {
    VisionSector* sector = MakeSector({0, 0, 0});
    StepTo(0.3);
    ASSERT_NEAR(sector->currentFov(), 60, 0.05f);
    // With a period of zero there is no phase to compute, so the last width of 60° has to stay,
    // without a division by zero.
    SetIntimidationLevel(7);  // beyond the table: the value, and so the period, is 0
    StepTo(1.0);
    EXPECT_NEAR(sector->currentFov(), 60, 0.05f);
    // Turns every logged line into a failure that shows its text: the zero period must pass
    // without a report.
    for (auto& [level, line] : logLines) ADD_FAILURE() << line;
}

TEST_F(VisionTest, SectorsBlinkInStepUnlessRandomised) {
    VisionSector* first = MakeSector({0, 0, 0});
    StepTo(0.5);
    VisionSector* late = MakeSector({5, 0, 0});  // created in the closing stretch
    for (double t : {0.56, 1.0, 1.5, 2.0, 3.4, 4.0}) {
        StepTo(t);
        // Exact equality holds because both sectors take their phase from the shared clock. A
        // phase counted from each sector's creation would put them 0.5 s apart.
        EXPECT_EQ(first->currentFov(), late->currentFov()) << "at " << t << " s";
    }

    // Switched on after the first two sectors were made; it is the sectors created below that draw
    // an offset.
    settings.RandomizeBlinking = true;
    Engine::Random::InitState(7);
    std::vector<float> offsets;
    for (int i = 0; i < 20; ++i) offsets.push_back(MakeSector({0, 0, 10.f + i})->blinkingCycleOffset());
    // An offset lies within one cycle of 3 s, both ends included.
    for (float offset : offsets) {
        EXPECT_GE(offset, 0);
        EXPECT_LE(offset, 3);
    }
    // Smallest and largest differ, so the sectors did not all get the same offset; the fixed seed
    // keeps this repeatable.
    EXPECT_NE(*std::min_element(offsets.begin(), offsets.end()), *std::max_element(offsets.begin(), offsets.end()));
}

TEST_F(VisionTest, SectorCreatedWhileTheEyesAreOpenStaysShutUntilItsPhaseWraps) {
    MakePlayer(0, 2);
    StepTo(2.3);  // open stretch: 2.1 s to 3 s
    VisionSector* sector = MakeSector({0, 0, 0});
    // The new sector stays shut for the rest of the open stretch, and the player 2 m in front of
    // it goes unnoticed.
    StepTo(2.98);
    EXPECT_EQ(sector->currentFov(), 0);
    EXPECT_EQ(sector->mesh().vertexCount(), 0u);
    EXPECT_TRUE(events.empty());
    // The phase has wrapped to 0.02 s, where the closing stretch begins at almost full width: 88°,
    // above the 85 asked for.
    StepTo(3.02);
    EXPECT_GT(sector->currentFov(), 85);
    EXPECT_EQ(events, kDetectedPair);
}

TEST_F(VisionTest, MissingSettingsAreReportedOnceAndTheSectorStaysShut) {
    // Takes away the game manager, and with it the settings the sector reads.
    Engine::SceneManager::Reset();  // no game manager
    VisionSector* sector = MakeSector({0, 0, 0});
    // Three frames, so that a report repeated in each frame would be counted more than once.
    Step(0.02f, 3);
    EXPECT_EQ(sector->currentFov(), 0);
    int reports = 0;
    for (auto& [level, line] : logLines)
        reports += line.find("VisionSector on 'Guard/Sector': no game settings") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace

namespace {

// The level data sets a sector by its field names; values the sector cannot work with are reported.
TEST_F(VisionTest, SettingsComeFromLevelDataAndUnusableValuesAreReported) {
    // Declared outside the block, because the checks need them after the batch has ended and the
    // sector has woken.
    VisionSector* sector = nullptr;
    Engine::GameObject* object = nullptr;
    {
        Engine::CreationBatch batch;  // the sector wakes once its fields are read, as in a level load
        auto* guard = Engine::GameObject::Create("Guard");
        object = Engine::GameObject::Create("Eyes", &guard->transform());
        object->AddComponent<Engine::MeshFilter>();
        sector = object->AddComponent<VisionSector>();
        Engine::PathLinks links(&guard->scene(), &guard->transform());
        Engine::JsonReader reader(links);
        // Reading succeeds despite the bad numbers: a layer of 40 and a negative distance are
        // well-formed values, and it is the sector that reports them.
        ASSERT_TRUE(reader.Read(nlohmann::json{{"EnvironmentLayer", 8},
                                               {"PlayerLayer", 40},
                                               {"maxFov", 120},
                                               {"viewDistance", -2},
                                               {"resolution", 1.5},
                                               {"meshFilter", {{"ref", "Eyes"}}}},
                                *sector))
            << reader.error();
    }
    // Usable fields arrive as written, even when others in the same object are faulty.
    EXPECT_EQ(sector->EnvironmentLayer, 8);
    EXPECT_EQ(sector->maxFov, 120);
    EXPECT_EQ(sector->resolution, 1.5f);
    EXPECT_EQ(sector->meshFilter.Get(), object->GetComponent<Engine::MeshFilter>());
    EXPECT_EQ(object->GetComponent<Engine::MeshFilter>()->mesh(), &sector->mesh()) << "the fan is handed over";
    // The message names the object's path, the field, the value and the permitted range, so that
    // the entry can be found in the level data.
    EXPECT_TRUE(LogContains("VisionSector on 'Guard/Eyes': viewDistance -2 must be a finite number of at least 0"));
    EXPECT_TRUE(LogContains("VisionSector on 'Guard/Eyes': PlayerLayer 40 is not a layer (0..31)"));
}

}  // namespace

/*
 * Drives the vision fan's look and the spotted mark through a scripted blink and checks them
 * against the sector they read. The fixture builds sectors, looks and cues on top of the vision
 * scene and logs the static shown and hidden events in one list. The tests then step the clock to
 * chosen moments of the 3 s cycle and compare state, draw rank, mesh colours and triangle counts.
 * The last test sets up a camera as well, because the mark's place depends on where the creature
 * lands on screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../enemies/VisionScene.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/CameraController.h"
#include "game/camera/LevelFraming.h"
#include "game/feel/ConeLook.h"
#include "game/feel/ConeMesh.h"
#include "game/feel/FeelSettings.h"
#include "game/feel/SpottedCue.h"

using namespace Test;
using Game::Feel::ConeLook;
using Game::Feel::SpottedCue;

namespace {

// The sectors of VisionTest blink in a 3 s cycle: closing to 0.9 s, shut to 1.2 s, opening to 2.1 s.
class ConeCuesTest : public VisionTest {
protected:
    void SetUp() override {
        VisionTest::SetUp();
        SpottedCue::OnShown.Add(nullptr, this, [this] { cues.push_back("shown"); });
        SpottedCue::OnHidden.Add(nullptr, this, [this] { cues.push_back("hidden"); });
    }
    // The two events are static and outlive the fixture, while their handlers capture it by
    // pointer. They have to be removed here, under the same owner key they were added with, or a
    // later raise would call into a destroyed test.
    void TearDown() override {
        SpottedCue::OnShown.Remove(nullptr, this);
        SpottedCue::OnHidden.Remove(nullptr, this);
        VisionTest::TearDown();
    }
    ConeLook* MakeLookingSector(const Engine::Vector3& position, float yaw = 0) {
        VisionSector* sector = MakeSector(position, yaw);
        // With a lead of 0.1 s the outline belongs to the last tenth of the shut phase, from 1.1 s
        // to 1.2 s.
        sector->outlineLead = 0.1f;
        Engine::CreationBatch batch;
        sector->gameObject().AddComponent<Engine::MeshRenderer>();
        return sector->gameObject().AddComponent<ConeLook>();
    }
    SpottedCue* MakeCue() {
        Engine::CreationBatch batch;
        return Engine::GameObject::Create("Cue")->AddComponent<SpottedCue>();
    }
    static int Rank(const ConeLook& look) {
        return look.gameObject().GetComponent<Engine::MeshRenderer>()->drawnMaterial().overlapRank();
    }
    // Rim vertices of the outer band drawn in the countdown colour.
    static size_t ArcVertices(const ConeLook& look) {
        const auto* sector = look.gameObject().GetComponent<VisionSector>();
        const auto& colors = sector->mesh().colors();
        // The arc colours two vertices for each rim point, so the count is halved; 14 matching
        // colours make an arc of 7.
        return static_cast<size_t>(std::count(colors.begin(), colors.end(), look.countdownArc)) / 2;
    }
    std::vector<std::string> cues;
};

TEST_F(ConeCuesTest, ASeeingFanOutranksCalmOnesAndItsArcRunsDownToTheBlink) {
    MakePlayer(0, 2);
    ConeLook* look = MakeLookingSector({0, 0, 0});
    // Turned by 180 degrees it faces away from the creature, so it is just as open as the first
    // fan but stays calm.
    ConeLook* away = MakeLookingSector({6, 0, 0}, 180);
    StepTo(2.2);  // open again after the first blink
    ASSERT_EQ(look->state(), ConeLook::State::Seeing);
    EXPECT_EQ(away->state(), ConeLook::State::Calm);
    EXPECT_GT(Rank(*look), Rank(*away));
    EXPECT_EQ(ArcVertices(*away), 0u);
    // The fan shuts at 3.9 s, so about 1.7 of 2.7 s are left here, near 0.63. By 2.7 s that has
    // dropped to about 0.44, and the arc has to shrink with it.
    const float early = look->countdown();
    const size_t earlyArc = ArcVertices(*look);
    StepTo(2.7);
    EXPECT_LT(look->countdown(), early);
    EXPECT_LT(ArcVertices(*look), earlyArc);
    EXPECT_GT(ArcVertices(*look), 0u);
    // Shut at 3.9 s: 1.2 s to go of the 2.7 s from opening to shut.
    EXPECT_NEAR(look->countdown(), 1.2f / 2.7f, 0.02f);

    // Only the arc depends on this setting. The step after it gives the look a frame to redraw its
    // colours before they are counted.
    Game::Feel::SetCueEnabled(Game::Feel::Cue::ConeCountdown, false);
    StepTo(2.8);
    EXPECT_EQ(look->state(), ConeLook::State::Seeing) << "the fan still shows it sees";
    EXPECT_EQ(ArcVertices(*look), 0u);
}

TEST_F(ConeCuesTest, AShutFanShowsItsOutlineJustBeforeItOpensAndSeesNothingThen) {
    MakePlayer(0, 2);
    ConeLook* look = MakeLookingSector({0, 0, 0});
    const auto* sector = look->gameObject().GetComponent<VisionSector>();
    StepTo(1.0);
    EXPECT_EQ(look->state(), ConeLook::State::Shut);
    EXPECT_TRUE(sector->mesh().triangles().empty());
    StepTo(1.16);  // the last 0.1 s before opening
    EXPECT_EQ(look->state(), ConeLook::State::Outline);
    EXPECT_EQ(Rank(*look), ConeLook::kOutlineRank);
    EXPECT_FALSE(sector->isPlayerInSector()) << "an outline is blind";
    // Full width, and only the edges: the fill's triangles are left out.
    EXPECT_NEAR(std::atan2(sector->rayEnds().back().x, sector->rayEnds().back().z) / 0.017453292f, 45, 2.5f);
    std::vector<uint32_t> full;
    // The full index list serves as the yardstick. A fan with n ray ends has n - 1 fill triangles
    // of three indices each, so with 10 ray ends the outline must come out 27 indices shorter.
    Game::Feel::ConeMesh::Triangles(sector->rayEnds().size(), false, full);
    EXPECT_EQ(sector->mesh().triangles().size() + 3 * (sector->rayEnds().size() - 1), full.size());
    // Opening began at 1.2 s, and the creature stands straight ahead, so even a narrow fan already
    // covers it.
    StepTo(1.3);
    EXPECT_EQ(look->state(), ConeLook::State::Seeing);
}

TEST_F(ConeCuesTest, TheMarkShowsWhileAnyFanHoldsTheCreatureAndNamesTheOneHoldingLongest) {
    Engine::CapsuleCollider* player = MakePlayer(0, 2);
    ConeLook* early = MakeLookingSector({0, 0, 0});
    SpottedCue* cue = MakeCue();
    Step(0.02f);
    ASSERT_TRUE(cue->shown());
    EXPECT_EQ(cue->holder(), early->gameObject().GetComponent<VisionSector>());
    EXPECT_EQ(cues, (std::vector<std::string>{"shown"}));
    // A second fan out of step: whichever shuts later holds the creature and is named.
    settings.RandomizeBlinking = true;
    Engine::Random::InitState(5489);  // an offset the open windows overlap by, unlike one near 0 or 1.5 s
    ConeLook* late = MakeLookingSector({0, 0, 4}, 180);
    // The first sector was made before blinking was randomized, so its offset counts as 0 and this
    // one alone gives the gap. Taking the smaller of the gap and 3 minus the gap measures it round
    // the cycle: an offset of 2.5 s is only 0.5 s out of step.
    const float apart = late->gameObject().GetComponent<VisionSector>()->blinkingCycleOffset();
    ASSERT_GT(std::min(apart, 3 - apart), 0.3f) << "the seed must put the fans out of step";
    ASSERT_LT(std::min(apart, 3 - apart), 1.2f) << "the seed must leave their open windows overlapping";
    const std::vector<const VisionSector*> sectors{early->gameObject().GetComponent<VisionSector>(),
                                                   late->gameObject().GetComponent<VisionSector>()};
    int framesHeldByTwoApart = 0;
    // Each frame works out the expected holder afresh from the sectors and compares it with the
    // cue, so the cue has to follow a handover or a blink within the same step.
    while (clock->Now() < 3) {
        Step(0.02f);
        const VisionSector* longest = nullptr;
        int seeing = 0;
        for (const VisionSector* s : sectors)
            if (s->isPlayerInSector()) {
                ++seeing;
                if (!longest || s->secondsToShut() > longest->secondsToShut()) longest = s;
            }
        ASSERT_EQ(cue->shown(), seeing > 0);
        ASSERT_EQ(cue->holder(), longest);
        // Frames where both fans see the creature but shut more than 0.05 s apart are the ones
        // where the choice of holder matters. Counting them keeps the loop from passing without
        // ever meeting that case.
        if (seeing == 2 && std::abs(sectors[0]->secondsToShut() - sectors[1]->secondsToShut()) > 0.05f)
            ++framesHeldByTwoApart;
        if (longest) {
            EXPECT_GE(cue->remaining(), 0);
            EXPECT_LE(cue->remaining(), 1);
        }
    }
    EXPECT_GT(framesHeldByTwoApart, 0) << "the case this test is about";
    cues.clear();
    if (!cue->shown()) StepTo(3.3);
    ASSERT_TRUE(cue->shown());

    // Out of reach of both fans the cue lets go of its holder. Two steps are taken, yet one hidden
    // event is expected, since it marks the change and not every hidden frame.
    player->transform().SetPosition({9, 1, 9});
    Step(0.02f, 2);
    EXPECT_FALSE(cue->shown());
    EXPECT_EQ(cue->holder(), nullptr);
    EXPECT_EQ(cues, (std::vector<std::string>{"hidden"}));
}

}  // namespace

namespace {

// Seen at the top of a tall screen, under the HUD band, the mark drops below the creature instead of
// rising over it into the HUD; seen lower down, it stands over the creature.
TEST_F(ConeCuesTest, TheMarkKeepsOutOfTheHudBand) {
    Engine::Screen::SetSize(400, 1000);
    MakePlayer(0, 2);
    MakeLookingSector({0, 0, 0});
    Engine::Camera* camera = nullptr;
    SpottedCue* cue = nullptr;
    {
        Engine::CreationBatch batch;
        auto* eye = Engine::GameObject::Create("Eye");
        camera = eye->AddComponent<Engine::Camera>();
        eye->AddComponent<CameraController>()->mainCamera = camera;
        auto* go = Engine::GameObject::Create("Cue");
        go->transform().SetPosition({0, 0, 2});
        cue = go->AddComponent<SpottedCue>();
        cue->mark = &Engine::GameObject::Create("Mark", &go->transform())->transform();
    }
    const float limit = 1000 - HudBandPixels();
    // The camera keeps its height and tilt and only slides along z. Aimed at -6.5 it has the
    // creature 8.5 beyond its target, high on the screen; aimed at 2 it has the creature in the
    // middle.
    for (const float lookAtZ : {-6.5f, 2.f}) {
        SCOPED_TRACE(lookAtZ);
        camera->transform().SetPosition({0, 12, lookAtZ - 5});
        camera->transform().LookAt({0, 0, lookAtZ});
        Step(0.02f);
        ASSERT_TRUE(cue->shown());
        const float feet = camera->WorldToScreenPoint(cue->transform().position()).y;
        const float mark = camera->WorldToScreenPoint(cue->mark->position()).y;
        if (lookAtZ < 0) {
            // Screen y grows upwards, so feet above limit - 40 are close to the band or in it.
            // This checks the staging first, as the next expectation means nothing if the creature
            // stands lower.
            ASSERT_GT(feet, limit - 40) << "the creature stands by the HUD band";
            EXPECT_LT(mark, feet) << "the mark under it";
        } else {
            EXPECT_GT(mark, feet) << "the mark over it";
        }
        EXPECT_LT(mark, limit);
    }
}

}  // namespace

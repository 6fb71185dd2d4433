/*
 * Checks how the camera controller chooses the live virtual camera by priority, how it shakes the
 * view through camera noise, and that a billboard turns to the real camera. The fixture builds the
 * level, then the rig, and steps a frame before a test begins. Touches, shake calls and stepped
 * time then drive the controller, while the tests read the virtual cameras and the director that
 * blends the real camera between them.
 */
#include <gtest/gtest.h>

#include "../player/PlayerFixture.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/Billboard.h"
#include "game/camera/CameraController.h"
#include "game/camera/Registration.h"

using Engine::CameraNoise;
using Engine::Vector3;
using Type = CameraController::CameraType;

namespace {

// The shipped camera rig over a level with the creature.
class CameraControllerTest : public Test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // The rig template holds camera components, so their types are registered before it is
        // instantiated.
        Game::RegisterCameraTypes();
        player = MakeLevel();
        Engine::GameObject* rig = Engine::Instantiate("templates/CameraRig");
        ASSERT_NE(rig, nullptr);
        controller = rig->GetComponent<CameraController>();
        director = rig->GetComponentInChildren<Engine::CameraDirector>();
        Frame();
    }
    // The type must be in the controller's list, as the result is dereferenced unchecked. After a
    // test erases a camera, it must not ask for that type here.
    Engine::VirtualCamera& Cam(Type type) const { return *controller->FindCamera(type); }
    CameraNoise& Noise(Type type) const { return *Cam(type).noise(); }

    PlayerController* player = nullptr;
    CameraController* controller = nullptr;
    Engine::CameraDirector* director = nullptr;
};

TEST_F(CameraControllerTest, TheStartViewGivesWayToTheGameViewAtTheFirstInput) {
    EXPECT_EQ(director->activeCamera(), &Cam(Type::StartCamera));
    EXPECT_EQ(Cam(Type::StartCamera).priority, CameraController::kActivePriority);
    EXPECT_EQ(Cam(Type::GameCamera).priority, 0);
    Frame(10);
    EXPECT_EQ(director->activeCamera(), &Cam(Type::StartCamera)) << "nothing but a touch starts play";

    Down({540, 600});
    Frame(2);
    EXPECT_EQ(controller->CurrentActiveCam(), &Cam(Type::GameCamera));
    EXPECT_EQ(Cam(Type::StartCamera).priority, 0);
    EXPECT_EQ(director->activeCamera(), &Cam(Type::GameCamera));
    EXPECT_TRUE(director->isBlending()) << "the real camera blends over to the game view";
    // Slightly longer than the blend, so that its last frame has surely run.
    StepFor(director->blendTime + 0.04f);
    EXPECT_FALSE(director->isBlending());
    const Engine::Vector3 shot = Cam(Type::GameCamera).shotPosition();
    EXPECT_NEAR(glm::distance(director->transform().position(), shot), 0, 1e-3f);
    Up({540, 600});
    Frame();
}

TEST_F(CameraControllerTest, EachOccasionShakesWithItsGainsForThreeTenthsOfARealSecond) {
    struct Case {
        const char* occasion;
        float timeScale;
        float amplitude, frequency;
    };
    // The slow motion case separates real time from game time: 0.32 s of real time is only 0.064 s
    // at scale 0.2, so a shake timed in game time would still be at full strength at the last
    // check.
    const Case cases[] = {
        {"attack", 1, 3, 3},
        {"attack in slow motion", 0.2f, 3, 3},
        {"explosion", 1, 6, 6},
        {"death", 1, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.occasion);
        Engine::Time::SetTimeScale(c.timeScale);
        const std::string occasion = c.occasion;
        // Both attack cases match the prefix. The death shake is reached through lethal damage
        // instead of a direct call, and it stands last because one player serves all the cases.
        if (occasion.starts_with("attack")) controller->DoAttackShake();
        else if (occasion == "explosion") controller->DoExplosionShake();
        else player->Damage(1e6f);
        // No touch has come in this test, so the start camera is still the current one and carries
        // the shake.
        CameraNoise& noise = Noise(Type::StartCamera);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, c.amplitude);
        EXPECT_FLOAT_EQ(noise.frequencyGain, c.frequency);
        // The checks fall at 0.2, 0.26 and 0.32 s: full strength, inside the fade, and past the
        // end. The fade works on the amplitude alone; the frequency keeps its value.
        StepFor(0.2f);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, c.amplitude) << "full strength for 0.2 s";
        StepFor(0.06f);
        EXPECT_GT(noise.amplitudeGain, 0);
        EXPECT_LT(noise.amplitudeGain, c.amplitude) << "then fading";
        StepFor(0.06f);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, 0) << "still after 0.3 s";
        EXPECT_FLOAT_EQ(noise.frequencyGain, c.frequency);
    }
}

TEST_F(CameraControllerTest, ASecondShakeCutsTheFirstShortAndLastsItsFullLength) {
    controller->DoDeathShake();
    StepFor(0.1f);
    controller->DoAttackShake();
    CameraNoise& noise = Noise(Type::StartCamera);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 3);
    // This is 0.28 s after the death shake began, when its own fade would be under way, but only
    // 0.18 s into the attack shake, which must still be at full strength.
    StepFor(0.18f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 3) << "the first shake's fade does not reach the second";
    StepFor(0.14f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0);
}

TEST_F(CameraControllerTest, WithoutACameraOfTheTypeEveryPriorityDropsAndTheCurrentCameraStays) {
    // With the entry gone, SetCamera finds nothing to raise; the start camera loses its priority
    // but remains the one reported as current.
    std::erase_if(controller->cameras, [](const CameraController::VirtualCam& e) { return e.type == Type::GameCamera; });
    controller->SetCamera(Type::GameCamera);
    EXPECT_EQ(Cam(Type::StartCamera).priority, 0);
    EXPECT_EQ(controller->CurrentActiveCam(), &Cam(Type::StartCamera));
}

TEST_F(CameraControllerTest, ABillboardKeepsFacingTheRealCamera) {
    Engine::GameObject* sign = Engine::GameObject::Create("Sign");
    sign->transform().SetPosition({3, 1, 2});
    sign->AddComponent<Billboard>();
    // The first pass checks the sign against the camera as the rig places it. The second checks
    // that it follows after the camera was moved by hand.
    for (int frames : {2, 60}) {
        Frame(frames);
        const Vector3 toCamera = glm::normalize(controller->Camera()->transform().position() - sign->transform().position());
        // A dot product of 1 between unit vectors means that the sign's forward axis points
        // straight at the camera.
        EXPECT_NEAR(glm::dot(sign->transform().forward(), toCamera), 1, 1e-4f);
        controller->Camera()->transform().SetPosition({-5, 8, 4});
        // With the director off, the position set by hand is not overwritten by the virtual
        // cameras during the next frames.
        controller->Camera()->gameObject().GetComponent<Engine::CameraDirector>()->SetEnabled(false);
    }
}

}  // namespace

/*
 * Steps the camera rig's template frame by frame and checks which virtual camera drives the view,
 * how hard and how long it shakes, and that a billboard turns to the real camera. SetUp makes the
 * level, then the rig, and runs one frame before the test body starts. The tests then call the
 * controller, touch the screen or hurt the player, advance time with Frame or StepFor, and read
 * the noise gains or the director's transform. Where the shake ceiling matters, the expected gain
 * comes from the controller's own ShakeCeiling, so it follows the rig's limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "../player/PlayerFixture.h"
#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "game/camera/Billboard.h"
#include "game/camera/CameraController.h"
#include "game/camera/Registration.h"
#include "game/feel/FeelSettings.h"

using Engine::CameraNoise;
using Engine::Vector3;
using Type = CameraController::CameraType;

namespace {

// The shipped camera rig over a level with the creature.
class CameraControllerTest : public Test::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Game::RegisterCameraTypes();
        player = MakeLevel();
        Engine::GameObject* rig = Engine::Instantiate("templates/CameraRig");
        // A fatal failure in SetUp also keeps the test body from running, so no body meets a null
        // controller.
        ASSERT_NE(rig, nullptr);
        controller = rig->GetComponent<CameraController>();
        director = rig->GetComponentInChildren<Engine::CameraDirector>();
        Frame();
    }
    // The rig must hold a camera of this type, as the result of FindCamera is dereferenced
    // unchecked.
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
    // The extra 0.04 s is two frames, so rounding to whole frames cannot leave the blend just
    // short of its end.
    StepFor(director->blendTime + 0.04f);
    EXPECT_FALSE(director->isBlending());
    const Engine::Vector3 shot = Cam(Type::GameCamera).shotPosition();
    EXPECT_NEAR(glm::distance(director->transform().position(), shot), 0, 1e-3f);
    Up({540, 600});
    Frame();
}

// The gain a shake of `amplitude` starts at on a still camera.
float Expected(const CameraController& c, const CameraNoise& noise, const Engine::VirtualCamera& cam, float amplitude) {
    // A camera with nothing to look at counts as 15 units away.
    const float distance = cam.lookAt ? glm::length(cam.transform().position() - cam.lookAt->position()) : 15.f;
    // The last argument is the downward part of the unit forward vector: 0 for a level view, 1 for
    // straight down. With a ceiling of 2, an amplitude of 3 gives 2 and one of 1.5 stays 1.5.
    return std::min(amplitude, c.ShakeCeiling(noise, distance, -cam.transform().forward().y));
}

TEST_F(CameraControllerTest, EachOccasionShakesWithItsGainsForThreeTenthsOfARealSecond) {
    struct Case {
        const char* occasion;
        float timeScale;
        float amplitude, frequency;
    };
    // The cases share one level, so death comes last: the player is not revived between them.
    const Case cases[] = {
        {"attack", 1, 1.5f, 3},
        {"attack in slow motion", 0.2f, 1.5f, 3},
        {"explosion", 1, 3, 6},
        {"death", 1, 2.5f, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.occasion);
        Engine::Time::SetTimeScale(c.timeScale);
        const std::string occasion = c.occasion;
        CameraNoise& noise = Noise(Type::StartCamera);
        // Taken before the shake starts, while the camera is still in its resting pose.
        const float gain = Expected(*controller, noise, Cam(Type::StartCamera), c.amplitude);
        // Both attack cases share a call and differ in time scale. Death goes through the player's
        // damage, which also tests the way from dying to the shake.
        if (occasion.starts_with("attack"))
            controller->DoAttackShake();
        else if (occasion == "explosion")
            controller->DoExplosionShake();
        else
            player->Damage(1e6f);
        // A ceiling of 0 would let the equality below pass without any shake.
        EXPECT_GT(gain, 0);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, gain);
        EXPECT_FLOAT_EQ(noise.frequencyGain, c.frequency);
        StepFor(0.2f);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, gain) << "full strength for 0.2 s";
        StepFor(0.06f);
        EXPECT_GT(noise.amplitudeGain, 0);
        EXPECT_LT(noise.amplitudeGain, gain) << "then fading";
        // This makes 0.32 s in all. At a time scale of 0.2 that is only 0.064 s of game time, so a
        // shake timed by the game would still be at full strength here.
        StepFor(0.06f);
        EXPECT_FLOAT_EQ(noise.amplitudeGain, 0) << "still after 0.3 s";
        EXPECT_FLOAT_EQ(noise.frequencyGain, c.frequency);
    }
}

TEST_F(CameraControllerTest, ASecondShakeAddsToWhatIsLeftOfTheFirstAndLastsItsFullLength) {
    controller->maxShakeTilt = controller->maxShakeSlide = 1e6f;  // no ceiling in the way
    controller->DoDeathShake();
    StepFor(0.1f);
    controller->DoAttackShake();
    CameraNoise& noise = Noise(Type::StartCamera);
    // At 0.1 s the death shake is still in its 0.2 s of full strength, so all of its 2.5 is left
    // to add to.
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 2.5f + 1.5f);
    // Now 0.28 s after the first shake but 0.18 s after the second: the first alone would be
    // nearly faded out.
    StepFor(0.18f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 4) << "the first shake's fade does not reach the second";
    StepFor(0.14f);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0);
}

// Where the middle of the real camera's view meets the ground.
Vector3 GroundPoint(const Engine::Transform& eye) {
    // The forward vector is stretched until its height cancels the eye's: from a height of 10 with
    // a slope of -0.5 it runs 20 units. The view must point below the horizon.
    const Vector3 from = eye.position(), along = eye.forward();
    return from + along * (-from.y / along.y);
}

TEST_F(CameraControllerTest, AChainOfBlastsTiltsTheViewAFewDegreesAtMostAndKeepsTheWallsInView) {
    Down({540, 600});
    Frame(2);
    Up({540, 600});
    StepFor(1.5f);  // the game view, blended in and still
    const Engine::Transform& eye = director->transform();
    // A copy of the resting rotation, while eye is a reference that keeps following the shaken
    // camera.
    const Engine::Quaternion still = eye.rotation();
    const Vector3 stillPoint = GroundPoint(eye);
    float tilt = 0, slide = 0;
    for (int blast = 0; blast < 12; ++blast) {  // a blast every 0.06 s, as barrels set each other off
        // A shake lasts 0.3 s and a blast comes every 0.06 s, so about five overlap and their
        // gains would pile up without the ceiling.
        controller->DoExplosionShake();
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            // The inverse of the resting rotation times the current one leaves just the turn away
            // from rest, whose angle is the tilt.
            tilt = std::max(tilt, glm::degrees(glm::angle(glm::inverse(still) * eye.rotation())));
            const Vector3 moved = GroundPoint(eye) - stillPoint;
            slide = std::max(slide, std::hypot(moved.x, moved.z));
        }
    }
    EXPECT_GT(tilt, 0.2f) << "the chain does shake";
    EXPECT_LE(tilt, controller->maxShakeTilt + 0.01f);
    EXPECT_LE(slide, controller->maxShakeSlide + 0.05f) << "within the half metre the framing shows beyond the walls";
}

TEST_F(CameraControllerTest, TheScreenShakeChoiceTurnsEveryShakeDownOrOff) {
    // With the ceilings out of reach, the blast's own amplitude of 3 shows undiminished at Full.
    controller->maxShakeTilt = controller->maxShakeSlide = 1e6f;
    CameraNoise& noise = Noise(Type::StartCamera);
    const std::pair<Game::Feel::ShakeStrength, float> cases[] = {{Game::Feel::ShakeStrength::Full, 3},
                                                                 {Game::Feel::ShakeStrength::Low, 1.5f},
                                                                 {Game::Feel::ShakeStrength::Off, 0}};
    for (const auto& [strength, gain] : cases) {
        Game::Feel::SetScreenShake(strength);
        controller->DoExplosionShake();
        EXPECT_FLOAT_EQ(noise.amplitudeGain, gain) << static_cast<int>(strength);
        // Longer than a shake, so the next choice does not add to a remainder.
        StepFor(0.4f);
    }
    // The choice is not part of the fixture, so it is put back for the tests that run after this
    // one.
    Game::Feel::SetScreenShake(Game::Feel::ShakeStrength::Full);
}

// Where a full shake meets the ceiling, a low one is still half of it.
TEST_F(CameraControllerTest, ALowShakeIsHalfAFullOneUnderTheCeilingToo) {
    CameraNoise& noise = Noise(Type::StartCamera);
    // An amplitude this large makes the minimum return the ceiling itself.
    const float ceiling = Expected(*controller, noise, Cam(Type::StartCamera), 1e6f);
    ASSERT_LT(ceiling, controller->explosionShakeAmplitude) << "the blast reaches the ceiling";
    controller->DoExplosionShake();
    EXPECT_FLOAT_EQ(noise.amplitudeGain, ceiling);
    StepFor(0.4f);
    Game::Feel::SetScreenShake(Game::Feel::ShakeStrength::Low);
    controller->DoExplosionShake();
    // Halving has to come after the ceiling. With a ceiling of 2, halving the blast first would
    // give 1.5, which fits under it, instead of 1.
    EXPECT_FLOAT_EQ(noise.amplitudeGain, ceiling / 2);
    Game::Feel::SetScreenShake(Game::Feel::ShakeStrength::Full);
}

TEST_F(CameraControllerTest, WithoutACameraOfTheTypeEveryPriorityDropsAndTheCurrentCameraStays) {
    // From here on Cam must not be asked for the game camera, as its entry is gone.
    std::erase_if(controller->cameras,
                  [](const CameraController::VirtualCam& e) { return e.type == Type::GameCamera; });
    controller->SetCamera(Type::GameCamera);
    EXPECT_EQ(Cam(Type::StartCamera).priority, 0);
    EXPECT_EQ(controller->CurrentActiveCam(), &Cam(Type::StartCamera));
}

TEST_F(CameraControllerTest, ABillboardKeepsFacingTheRealCamera) {
    Engine::GameObject* sign = Engine::GameObject::Create("Sign");
    sign->transform().SetPosition({3, 1, 2});
    sign->AddComponent<Billboard>();
    for (int frames : {2, 60}) {
        Frame(frames);
        const Vector3 toCamera =
            glm::normalize(controller->Camera()->transform().position() - sign->transform().position());
        // Both vectors have length 1, so a dot product of 1 means they point the same way.
        EXPECT_NEAR(glm::dot(sign->transform().forward(), toCamera), 1, 1e-4f);
        controller->Camera()->transform().SetPosition({-5, 8, 4});
        // The director is switched off so that it does not put the camera back at its own shot;
        // the second round then checks the sign against the position set by hand.
        controller->Camera()->gameObject().GetComponent<Engine::CameraDirector>()->SetEnabled(false);
    }
}

}  // namespace

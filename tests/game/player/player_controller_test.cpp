/*
 * Checks how the controller turns cone detections, joystick touches, damage and upgrades into
 * freezes, slow motion and the loss of the game. The tests raise the input channels directly, then
 * compare the recorded raises, in order, with the controller's static state and the time scale.
 * That state is shared between controllers, so a test that needs a clean start destroys the
 * creature, lets a frame pass and makes another. Health comes from the Armor table of the fixture,
 * 100 at level 0 and 150 at level 1.
 */
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/core/Time.h"

using Engine::Time;

namespace {

class PlayerControllerTest : public Test::PlayerFixture {
protected:
    // The manager is made before the creature, and recording starts last, so that raises made
    // while the level is set up are not recorded.
    void SetUp() override {
        PlayerFixture::SetUp();
        MakeGameManager();
        player = MakeCreature({0, 0, 0});
        RecordPlayerChannels();
    }
    void Touch(bool touched) { Game::JoystickUI::Joystick::OnToggleIsVisible.Invoke(touched); }

    PlayerController* player = nullptr;
};

// Detections are counted, and the count does not fall below 0. A freeze is raised when the first
// cone sees, and an unfreeze by an undetection that leaves the count at 0, even if it was 0
// already. Slow motion needs a held joystick and a count of 0. It stops before the freeze and
// starts before the unfreeze.
TEST_F(PlayerControllerTest, SeeingConesFreezeAndSlowMotionRunsOnlyWhileHeldUnseen) {
    // Inside this test these names hide the fixture's methods of the same name, which is why the
    // switch below qualifies See and Unsee and raises the joystick channel itself.
    enum Act { See, Unsee, Touch, Release, Forget };  // Forget: what was raised so far is not under test
    struct Case {
        const char* what;
        std::vector<Act> acts;
        std::vector<std::string> raised;
        int count;
        bool slowMo;
    };
    const Case cases[] = {
        {"two cones see, then both stop: one freeze, one unfreeze after the second",
         {See, See, Unsee, Unsee},
         {"Freeze", "Unfreeze"},
         0,
         false},
        {"an undetection without a detection unfreezes again", {Unsee}, {"Unfreeze"}, 0, false},
        {"so does each further one, the held joystick keeping slow motion on",
         {Touch, Forget, Unsee, Unsee},
         {"Unfreeze", "Unfreeze"},
         0,
         true},
        {"touched while unseen: slow motion; a cone sees: it stops, then the freeze",
         {Touch, See},
         {"SlowMoStart", "SlowMoStop", "Freeze"},
         1,
         false},
        {"held while seen: nothing until the last cone lets go, then slow motion without a new touch",
         {See, See, Touch, Unsee, Unsee},
         {"Freeze", "SlowMoStart", "Unfreeze"},
         0,
         true},
        {"released: slow motion stops; a second touch or release changes nothing",
         {Touch, Touch, Release, Release},
         {"SlowMoStart", "SlowMoStop"},
         0,
         false},
    };
    // The creature from SetUp has to go first, or its controller would answer the same channels
    // beside the one under test.
    Engine::Destroy(&player->gameObject());
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player = MakeCreature({0, 0, 0});  // a new controller starts from a clean state
        // Cleared after the creature is made, so that only raises caused by the acts are compared.
        raised.clear();
        for (Act act : c.acts) {
            switch (act) {
                case See: PlayerFixture::See(); break;
                case Unsee: PlayerFixture::Unsee(); break;
                case Touch: Game::JoystickUI::Joystick::OnToggleIsVisible.Invoke(true); break;
                case Release: Game::JoystickUI::Joystick::OnToggleIsVisible.Invoke(false); break;
                case Forget: raised.clear(); break;
            }
        }
        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(PlayerController::DetectionSources(), c.count);
        EXPECT_EQ(PlayerController::IsSlowMo(), c.slowMo);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.slowMo ? 0.2f : 1.f);
        Engine::Destroy(&player->gameObject());
        Frame();
    }
}

// The first creature goes while slow motion is on and the joystick is touched. The next one has to
// reset both, along with the time scale, since no release is ever raised.
TEST_F(PlayerControllerTest, ANewLevelsPlayerStartsUnseenUntouchedAtFullSpeed) {
    Touch(true);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Engine::Destroy(&player->gameObject());
    Frame();
    player = MakeCreature({0, 0, 0});
    EXPECT_FALSE(PlayerController::IsSlowMo());
    EXPECT_FALSE(PlayerController::IsJoystickTouchDown());
    EXPECT_EQ(PlayerController::DetectionSources(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(PlayerController::Instance(), player);
}

TEST_F(PlayerControllerTest, DeathLosesTheGameStopsSlowMotionAndIgnoresConesAndJoystickUntilRevived) {
    Touch(true);
    raised.clear();
    // The channel carries the share of the maximum: 100 - 40 leaves 60, raised as 0.6. The second
    // hit takes only the remaining 60, and the third raises nothing.
    player->Damage(40);
    player->Damage(100);  // more than is left
    player->Damage(10);   // dead: nothing
    const std::vector<std::string> dying{"Health(0.6)", "Health(0)", "GameOver(loss)", "Death", "SlowMoStop"};
    EXPECT_EQ(raised, dying);
    EXPECT_TRUE(player->healthComponent().IsDead());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    raised.clear();
    See();
    Touch(true);
    EXPECT_EQ(raised, std::vector<std::string>{}) << "a dead creature neither freezes nor slows the world";
    EXPECT_EQ(PlayerController::DetectionSources(), 0);

    GameManager::Instance()->Revive();
    // The revive gives back HealthAfterRevive of the maximum, 0.5 * 100 = 50.
    EXPECT_FLOAT_EQ(player->healthComponent().Health(), 50);
    EXPECT_FALSE(player->healthComponent().IsDead());
    EXPECT_EQ(raised, std::vector<std::string>{}) << "a revive raises no health change of the controller";
    See();
    Unsee();
    const std::vector<std::string> followed{"Freeze", "SlowMoStart", "Unfreeze"};
    EXPECT_EQ(raised, followed) << "followed again, with the joystick still held from before the death";
}

// A revive makes the controller follow the cones again. Here it was following them already, and a
// second set of listeners would count one detection as 2.
TEST_F(PlayerControllerTest, ARevivalWhileAliveDoesNotCountConesTwice) {
    GameManager::Instance()->Revive();
    See();
    EXPECT_EQ(PlayerController::DetectionSources(), 1);
    Unsee();
    const std::vector<std::string> once{"Freeze", "Unfreeze"};
    EXPECT_EQ(raised, once);
}

TEST_F(PlayerControllerTest, HealthComesFromTheArmorUpgradeAtTheSavedLevel) {
    EXPECT_FLOAT_EQ(player->healthComponent().MaxHealth(), 100);
    player->Damage(30);
    // The purchase handler reads the level from the saved record, so the level is written before
    // the call. Speed leaves the health at 70, and Armor then fills it to the new maximum of 150
    // instead of adding the 50 gained.
    Record().UpgradeLevels[MirkUpgradeTypes::Armor] = 1;
    player->OnUpgradeBought(120, MirkUpgradeTypes::Speed);
    EXPECT_FLOAT_EQ(player->healthComponent().Health(), 70) << "other upgrades leave the record alone";
    player->OnUpgradeBought(120, MirkUpgradeTypes::Armor);
    EXPECT_FLOAT_EQ(player->healthComponent().Health(), 150);
    EXPECT_FLOAT_EQ(player->healthComponent().MaxHealth(), 150);
}

TEST_F(PlayerControllerTest, WithoutAnArmorTableTheCreatureHasNoHealthAndTheFirstHitKills) {
    // The settings are read when a creature is made, so a new one is needed after the table is
    // taken away.
    settings.MirkUpgradeSettings = nullptr;
    player = MakeCreature({0, 0, 0});
    EXPECT_TRUE(LogContains(
        "PlayerController on 'Creature': GlobalSettings '' has no MirkUpgradeSettings for the Armor upgrade"));
    raised.clear();
    // With a maximum of 0 any damage kills, and the share is reported as 0 where 0 / 0 would have
    // been recorded as "nan".
    player->Damage(1);
    const std::vector<std::string> died{"Health(0)", "GameOver(loss)", "Death"};
    EXPECT_EQ(raised, died) << "no maximum reads as no health, not as a division by zero";
}

}  // namespace

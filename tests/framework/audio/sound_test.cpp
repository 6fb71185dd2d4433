/*
 * Checks single pooled sounds first, then repeats and compound sounds that play through the same
 * pool. SetUp has already built the pool and the manager, so a test takes a sound, gives it a
 * description with Init and plays it. Repeats are read from JSON into a Repeater, the way scene
 * data would fill them. Time advances only through Step, and changing the time scale separates
 * delays in game time from those in real time.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "framework/audio/AudioTest.h"
#include "framework/audio/CompoundSound.h"

using Game::Audio::Sound;

namespace {

// Owns a repeat the way a game component would.
class Repeater final : public Engine::Component {
    VELMORA_COMPONENT(Repeater)
public:
    Game::Audio::RepeatSound2D repeat;
    // Exposes the repeat under the key "repeat", which the JSON of the tests fills.
    void Reflect(Engine::FieldVisitor& v) override { Field(v, "repeat", repeat); }

protected:
    // Gives the repeat its owning component as soon as the object wakes, before a test can call
    // Play.
    void Awake() override { repeat.Init(*this); }
};

class SoundTest : public AudioTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // Has to come before MakeRepeater, whose scene data names the type as a string.
        Engine::TypeRegistry::RegisterComponent<Repeater>();
        BuildAudio();
    }
    // The cast is unchecked and rests on the sound pool's template carrying a Sound.
    Sound* Take() { return static_cast<Sound*>(Game::Core::PoolManager::Instance()->ReuseSound()); }
    // Pastes both strings into the JSON as they are: fields must be a complete JSON object, and
    // name must need no escaping.
    Repeater* MakeRepeater(const std::string& name, const std::string& fields) {
        const nlohmann::json doc =
            nlohmann::json::parse(R"({"objects": [{"name": ")" + name +
                                  R"(", "components": [{"type": "Repeater", "fields": )" + fields + "}]}]}");
        {
            // The builder's scope closes before Find, so Awake and with it repeat.Init have run
            // when the test gets the component.
            Engine::ObjectBuilder builder(Engine::SceneManager::GetActiveScene());
            EXPECT_TRUE(builder.BuildScene(doc, "repeat.json")) << builder.error();
        }
        return Engine::GameObject::Find(name)->GetComponent<Repeater>();
    }
};

TEST_F(SoundTest, StoppingWithAFadeRunsItsCallbackAtTheEndOrAtOnceWhenNothingPlays) {
    Sound* sound = Take();
    sound->Init(*Clip("settings/sounds/Beep"));
    int calls = 0;
    sound->Stop(
        1, [&] { ++calls; }, false);
    EXPECT_EQ(calls, 1) << "a stopped source runs the callback at once";

    sound->Play();
    sound->Stop(0.2f, [&] { ++calls; });
    // Halfway through the 0.2 s fade, so about half of Beep's 0.8. Until the end of the fade the
    // source keeps playing.
    Step(0.01f, 10);
    EXPECT_NEAR(sound->Volume(), 0.4f, 0.05f);
    EXPECT_TRUE(sound->IsPlaying());
    Step(0.01f, 12);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(sound->IsPlaying()) << "stopped at the end of the fade";
    sound->Play();
    EXPECT_FLOAT_EQ(sound->Volume(), 0.8f) << "Play restores the description's volume";
}

TEST_F(SoundTest, EndCallbacksRunOnceInOrderAndALoopNeverSchedulesThem) {
    Sound* sound = Take();
    sound->Init(*Clip("settings/sounds/Tick"));  // 0.1 s
    std::vector<int> order;
    sound->AppendNonPersistantSoundEndCallback([&] { order.push_back(1); });
    sound->AppendNonPersistantSoundEndCallback([&] { order.push_back(2); });
    sound->SetLoop(true);
    sound->Play();
    // Three times the length of the clip: a callback scheduled for its first end would have run by
    // now.
    Step(0.01f, 30);
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(sound->IsPlaying());

    sound->OnObjectReuse();  // stops, clears the loop flag, keeps the callbacks
    EXPECT_FALSE(sound->Loop());
    EXPECT_FALSE(sound->IsPlaying());
    // Without the loop flag this play does end, and the callbacks added before the loop run in the
    // order they were added.
    sound->Play();
    Step(0.01f, 12);
    EXPECT_EQ(order, (std::vector{1, 2}));
    sound->Play();
    Step(0.01f, 12);
    EXPECT_EQ(order.size(), 2u) << "the chain was emptied when it ran";
}

TEST_F(SoundTest, APlayWithAFadeInStartsSilentAndReachesItsVolume) {
    Sound* sound = Take();
    sound->Init(*Clip("settings/sounds/Beep"));
    // Game time stands still from here on, so the fade below can only advance in real time.
    Engine::Time::SetTimeScale(0);
    sound->Play(0.5f);
    EXPECT_FLOAT_EQ(sound->Volume(), 0);
    Step(0.01f, 25);
    EXPECT_NEAR(sound->Volume(), 0.4f, 0.03f);
    Step(0.01f, 27);
    EXPECT_FLOAT_EQ(sound->Volume(), 0.8f);
    EXPECT_TRUE(sound->Is2D());
    sound->Init(*Clip("settings/sounds/Tick"));
    EXPECT_FALSE(sound->Is2D()) << "a 3D description";
}

// _repeatTimes 2 with a 1 s delay plays at 0, 1 and 2 s, then stops; -1 plays until Stop.
TEST_F(SoundTest, ARepeatPlaysItsTimesWithItsDelay) {
    Repeater* r = MakeRepeater("Twice", R"({"repeat": {"_repeatDelay": 1, "_repeatTimes": 2,
        "_compoundSound": {"_sounds": [{"Clip": {"asset": "settings/sounds/Tick"}}]}}})");
    // Lets the new component have a frame before its repeat is used.
    Step(0.01f);
    r->repeat.Play();
    std::vector<bool> heard;
    // Looks 0.05 s into each second, while the 0.1 s clip of a play due then is still running, and
    // then passes the rest of that second. Two repeats follow the first play, so the fourth look
    // finds silence.
    for (int second = 0; second < 4; ++second) {
        Step(0.01f, 5);
        heard.push_back(AnyPlaying());
        Step(0.01f, 95);
    }
    EXPECT_EQ(heard, (std::vector{true, true, true, false}));

    // Leaves _repeatTimes out and still keeps repeating until Stop.
    Repeater* endless = MakeRepeater("Endless", R"({"repeat": {"_repeatDelay": 0.5, "_repeatDelayUnscaled": true,
        "_compoundSound": {"_sounds": [{"Clip": {"asset": "settings/sounds/Tick"}, "RandomPitch": 0.2}]}}})");
    Step(0.01f);
    Engine::Time::SetTimeScale(0);  // a real-time delay goes on under a pause
    endless->repeat.Play();
    int plays = 0;
    // Each round lasts 50 frames, the 0.5 s of the delay. By the sixth play the late starts can
    // add up to 5 frames, so looking after 6 still catches it.
    for (int i = 0; i < 6; ++i) {
        Step(0.01f, 6);  // each repeat may start a frame late: it is scheduled from the last one's call
        plays += AnyPlaying();
        for (Sound* s : Busy()) {
            // A RandomPitch of 0.2 allows a pitch from 0.8 to 1.2.
            EXPECT_GE(s->Pitch(), 0.8f);
            EXPECT_LE(s->Pitch(), 1.2f);
        }
        Step(0.01f, 44);
    }
    EXPECT_EQ(plays, 6);
    endless->repeat.Stop();
    // 0.6 s is longer than the delay, so a repeat that was still scheduled would have come due.
    Step(0.01f, 60);
    EXPECT_FALSE(AnyPlaying());
}

TEST_F(SoundTest, ACompoundSoundDelaysItsPartsInGameOrRealTime) {
    // With _repeatTimes 0 the compound sound plays once, so the busy sounds counted below are its
    // two parts.
    Repeater* r = MakeRepeater("Delayed", R"({"repeat": {"_repeatTimes": 0, "_compoundSound": {"_sounds": [
        {"Clip": {"asset": "settings/sounds/Tick"}, "PlayDelay": 0.3},
        {"Clip": {"asset": "settings/sounds/Beep"}, "PlayDelay": 0.3, "PlayDelayUnscaled": true}]}}})");
    Step(0.01f);
    Engine::Time::SetTimeScale(0.5f);
    r->repeat.Play();
    // A delayed part takes no sound from the pool until it is due.
    EXPECT_TRUE(Busy().empty());
    // 0.32 s of real time are 0.16 s of game time at half speed: past 0.3 for Beep, not yet for
    // Tick.
    Step(0.01f, 32);
    ASSERT_EQ(Busy().size(), 1u) << "the real-time part is due, the game-time one at 0.6 s of real time";
    EXPECT_EQ(Busy()[0]->Clip(), Clip("settings/sounds/Beep")->AudioClip);
    // After 62 frames 0.31 s of game time have passed and Tick is due as well, while Beep is still
    // out of the pool.
    Step(0.01f, 30);
    EXPECT_EQ(Busy().size(), 2u);
}

}  // namespace

/*
 * Loads a scene from the fixtures folder beside this source file and follows its audio source from
 * the start of playback to the end, with time advanced by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PlatformFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/AudioSource.h"

using namespace Engine;

namespace {
class AudioSceneTest : public Test::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // Types and asset root are set before the platform starts and the scene loader is
        // installed.
        RegisterPlatformTypes();
        Assets::SetRoot((std::filesystem::path(__FILE__).parent_path() / "fixtures").string());
        StartPlatform();
        ASSERT_TRUE(SceneLoader::Install());
    }
};

TEST_F(AudioSceneTest, SourceFromASceneFilePlaysItsRecipeClipOnAwake) {
    ASSERT_EQ(SceneManager::LoadSceneNow("Jingle"), "");
    auto* source = GameObject::Find("Speaker")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_FLOAT_EQ(source->clip->length(), 0.4f);
    EXPECT_EQ(source->outputAudioMixerGroup, MixerGroup::Music);
    EXPECT_TRUE(source->isPlaying());
    int ended = 0;
    source->playbackEnded.Add(nullptr, &ended, [&ended](AudioSource&) { ++ended; });
    Step(0.05f);
    const float start = source->time();
    Step(0.05f, 2);
    EXPECT_NEAR(source->time() - start, 0.2f, 1e-4f);  // pitch 2
    // At pitch 2 the 0.4 s clip lasts 0.2 s. Seven steps of 0.05 s make 0.35 s, well past its end,
    // and the callback must still have come only once.
    Step(0.05f, 4);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace

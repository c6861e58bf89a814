/*
 * Checks what AudioSource plays, for how long and how loud, mostly through the play log that the
 * static AudioListener keeps. Tests start clips or one-shots on sources, let engine time pass,
 * then compare log entries and isPlaying. Volume and log belong to the current engine, so a test
 * starts with an empty log and full volume.
 */
#include <gtest/gtest.h>

#include "platform/engine/Audio.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace engine;
using testing_support::EngineTest;
using testing_support::kFrame;

class AudioTest : public EngineTest {
protected:
    // Sources hold plain pointers to these clips. The second value is the length in seconds, which
    // the waits in the tests are chosen around.
    AudioClip music{"Worlds", 10};
    AudioClip pop{"Pop", 0.5f};
    AudioClip coin{"Coin", 1};

    AudioSource* Source(const std::string& name, float volume = 1) {
        auto* s = e.CreateObject(name)->AddComponent<AudioSource>();
        s->volume = volume;
        return s;
    }
};

TEST_F(AudioTest, ListenerVolumeZeroMutesEverySoundWithoutStoppingIt) {
    auto* bg = Source("BG");
    bg->clip = &music;
    bg->loop = true;
    auto* sfx = Source("SFX");

    AudioListener::SetVolume(0);
    bg->Play();
    sfx->PlayOneShot(&pop, 0.8f);
    ASSERT_EQ(AudioListener::playLog().size(), 2u);
    for (const auto& p : AudioListener::playLog()) EXPECT_EQ(p.heardVolume, 0.0f) << p.clip;
    EXPECT_TRUE(bg->isPlaying()) << "muted sounds still play";
    EXPECT_EQ(bg->heardVolume(), 0.0f);

    AudioListener::SetVolume(1);
    // Volume is worked out when asked for, so music started while muted needs no restart.
    EXPECT_EQ(bg->heardVolume(), 1.0f) << "the music is heard again at once";
    sfx->PlayOneShot(&pop, 0.8f);
    EXPECT_FLOAT_EQ(AudioListener::playLog().back().heardVolume, 0.8f);

    // Negative volumes are clamped to 0.
    AudioListener::SetVolume(-3);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioTest, OneShotsScaleTheSourceVolumeAndOverlap) {
    auto* sfx = Source("SFX", 0.5f);
    struct Case {
        float scale;
        // The expected volume is the source's 0.5 times the scale: 0.25 gives 0.125, and 2 gives
        // 1.
        float expected;
    } cases[] = {{1, 0.5f}, {0.25f, 0.125f}, {0, 0}, {2, 1}};
    for (const auto& c : cases) {
        sfx->PlayOneShot(&coin, c.scale);
        const AudioPlay& p = AudioListener::playLog().back();
        EXPECT_FLOAT_EQ(p.volume, c.expected) << "scale " << c.scale;
        EXPECT_TRUE(p.oneShot);
        EXPECT_EQ(p.source, "SFX");
        EXPECT_EQ(p.clip, "Coin");
    }
    EXPECT_EQ(AudioListener::playLog().size(), 4u) << "one-shots never replace each other";
    EXPECT_TRUE(sfx->isPlaying());
    // Just over the coin's length of 1.
    Seconds(1.05);
    EXPECT_FALSE(sfx->isPlaying()) << "done once the last one-shot has played out";
}

TEST_F(AudioTest, AClipPlaysForItsLengthUnlessItLoopsAndRunsOnRealTime) {
    auto* s = Source("src");
    s->clip = &pop;
    s->Play();
    e.SetTimeScale(0);
    // 0.4 falls short of the pop's 0.5 seconds and the further 0.2 passes it, although game time
    // stands still.
    Seconds(0.4);
    EXPECT_TRUE(s->isPlaying());
    Seconds(0.2);
    EXPECT_FALSE(s->isPlaying()) << "a paused game does not pause sound";

    s->loop = true;
    s->Play();
    Seconds(3);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());

    const auto& log = AudioListener::playLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FALSE(log[0].loop);
    EXPECT_TRUE(log[1].loop);
    // The log's time also moves on while the time scale is 0.
    EXPECT_GT(log[1].time, log[0].time);
}

TEST_F(AudioTest, ASwitchedOffSourceNeitherPlaysNorKeepsPlaying) {
    auto* s = Source("src");
    s->clip = &music;
    s->Play();
    s->PlayOneShot(&coin);
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    s->PlayOneShot(&coin);
    // The two entries come from before the switch-off; refused plays are not logged.
    EXPECT_EQ(AudioListener::playLog().size(), 2u);
    EXPECT_TRUE(Log::Contains("cannot play while it is switched off"));

    s->SetEnabled(true);
    s->PlayOneShot(nullptr);
    s->clip = nullptr;
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(AudioListener::playLog().size(), 2u) << "nothing without a clip";
}

TEST_F(AudioTest, EachEngineHasItsOwnListenerAndLog) {
    AudioListener::SetVolume(0);
    Source("src")->PlayOneShot(&coin);
    {
        // The newest engine becomes the one AudioListener speaks for. When it goes at the end of
        // the block, the fixture's engine takes over again with its volume and log intact.
        Engine other;
        EXPECT_EQ(AudioListener::volume(), 1.0f);
        EXPECT_TRUE(AudioListener::playLog().empty());
    }
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(AudioListener::playLog().size(), 1u);
    AudioListener::ClearPlayLog();
    EXPECT_TRUE(AudioListener::playLog().empty());
}

} // namespace

#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <chrono>
#include <thread>

#include "EngineFixture.h"
#include "WavBytes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/runtime/GameObject.h"
#include <SDL_mixer.h>

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::audio::Output;

namespace {

class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        if (engine::audio::CurrentOutput() != Output::Dummy) engine::audio::Start(Output::Dummy);
        EngineTest::SetUp();
        half = Clip(0.5);
        tenth = Clip(0.1);
        source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    static std::shared_ptr<AudioClip> Clip(double seconds) {
        auto c = AudioClip::FromBytes(testing_support::Wav(44100, 1, 16, static_cast<int>(seconds * 44100)), "test");
        EXPECT_TRUE(c);
        return c;
    }
    int FramesPlaying(AudioSource* s) { return FramesUntil([s] { return !s->isPlaying(); }, 1000); }
    std::shared_ptr<AudioClip> half, tenth;
    AudioSource* source = nullptr;
};

// Playing time follows frame time, whatever the output: the same logic runs with a sound card,
// with the dummy driver and with no mixer at all.
TEST_F(AudioTest, ClipPlaysForItsLengthOnEveryOutput) {
    for (Output out : {Output::Dummy, Output::None}) {
        SCOPED_TRACE(static_cast<int>(out));
        engine::audio::Start(out);
        auto clip = Clip(0.5);
        source->setClip(clip);
        source->Play();
        EXPECT_TRUE(source->isPlaying());
        EXPECT_EQ(FramesPlaying(source), 30);
    }
    engine::audio::Start(Output::Dummy);
}

TEST_F(AudioTest, PlayRestartsStopEndsAtOnce) {
    source->setClip(half);
    source->Play();
    Frames(20);
    source->Play();  // from the start again
    EXPECT_EQ(FramesPlaying(source), 30);
    source->Play();
    Frames(5);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine::audio::Mixer()->Playing(-1), 0);
}

TEST_F(AudioTest, LoopRepeatsUntilSwitchedOffThenEndsWithThePass) {
    source->setClip(half);
    source->setLoop(true);
    source->Play();
    Frames(100);  // 3 passes and 10 frames of the fourth
    EXPECT_TRUE(source->isPlaying());
    source->setLoop(false);
    EXPECT_EQ(FramesPlaying(source), 20);

    // Switched on during a pass, it goes round again instead of ending.
    source->Play();
    Frames(10);
    source->setLoop(true);
    Frames(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(engine::audio::Mixer()->Playing(-1), 1);
}

TEST_F(AudioTest, OneShotsPlayOverTheMainClipAndStopEndsAll) {
    source->setClip(tenth);
    source->Play();
    source->PlayOneShot(half, 0.5f);
    source->PlayOneShot(half);
    EXPECT_EQ(engine::audio::Mixer()->Playing(-1), 3);
    Frames(6);  // the main clip is over; the one-shots go on
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesPlaying(source), 24);

    source->PlayOneShot(half);
    Frames(3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine::audio::Mixer()->Playing(-1), 0);

    source->PlayOneShot(nullptr);
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "without a clip"));
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PausesHoldThePlace) {
    struct Case {
        const char* name;
        void (*pause)(AudioSource*, engine::World&);
        void (*resume)(AudioSource*, engine::World&);
        bool playingWhilePaused;
    };
    const Case cases[] = {
        {"source", [](AudioSource* s, engine::World&) { s->Pause(); }, [](AudioSource* s, engine::World&) { s->UnPause(); }, false},
        {"listener", [](AudioSource*, engine::World&) { AudioListener::setPause(true); },
         [](AudioSource*, engine::World&) { AudioListener::setPause(false); }, true},
        {"app", [](AudioSource*, engine::World& w) { w.SetPaused(true); }, [](AudioSource*, engine::World& w) { w.SetPaused(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        source->setClip(half);
        source->Play();
        Frames(10);
        c.pause(source, world());
        Frames(100);
        EXPECT_EQ(source->isPlaying(), c.playingWhilePaused);
        c.resume(source, world());
        EXPECT_EQ(FramesPlaying(source), 20);
    }
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSound) {
    engine::Time::setTimeScale(0);
    source->setClip(half);
    source->Play();
    EXPECT_EQ(FramesPlaying(source), 30);
}

TEST_F(AudioTest, InactiveSourceStopsAndRefusesToPlay) {
    source->setClip(half);
    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(engine::audio::Mixer()->Playing(-1), 0);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(Logged(engine::LogLevel::Warning, "disabled audio source"));

    source->gameObject()->SetActive(true);
    source->Play();
    engine::World::Get().Destroy(source->gameObject());
    Frames(1);
    EXPECT_EQ(engine::audio::Mixer()->Playing(-1), 0);
}

TEST_F(AudioTest, ChangingTheClipStopsTheMainClipOnly) {
    source->setClip(half);
    source->Play();
    source->PlayOneShot(tenth);
    source->setClip(tenth);
    EXPECT_TRUE(source->isPlaying());  // the one-shot
    EXPECT_EQ(FramesPlaying(source), 6);
}

// The mixer may finish a sound (and reuse its channel) before the frame clock does; ending the
// old voice must not cut the new sound on that channel.
TEST_F(AudioTest, EndingVoiceLeavesAReusedChannelAlone) {
    auto other = engine::GameObject::Create("Other")->AddComponent<AudioSource>();
    source->setClip(tenth);
    source->Play();
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the mixer is done with it
    other->setClip(half);
    other->Play();
    Frames(10);  // the first voice ends by the frame clock
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    EXPECT_EQ(engine::audio::Mixer()->Playing(-1), 1);
}

TEST_F(AudioTest, ClipLengthComesFromTheData) {
    struct Case {
        int rate, channels, bits, frames;
        float seconds;
    };
    const Case cases[] = {
        {44100, 1, 16, 22050, 0.5f},
        {22050, 2, 16, 22050, 1.0f},
        {48000, 1, 8, 12000, 0.25f},
        {44100, 2, 16, 0, 0.f},
    };
    for (Output out : {Output::Dummy, Output::None}) {
        engine::audio::Start(out);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.rate << " Hz " << c.channels << " ch " << c.bits << " bit, output " << static_cast<int>(out));
            auto clip = AudioClip::FromBytes(testing_support::Wav(c.rate, c.channels, c.bits, c.frames), "t");
            ASSERT_TRUE(clip);
            EXPECT_NEAR(clip->length(), c.seconds, 0.001);
        }
        logs.clear();
        EXPECT_FALSE(AudioClip::FromBytes("RIFF not really", "broken"));
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "broken"));
    }
    engine::audio::Start(Output::Dummy);
    EXPECT_FALSE(AudioClip::Load("Sounds/no_such_sound.wav"));
    EXPECT_FALSE(AudioClip::Load("../CMakeLists.txt"));
    EXPECT_TRUE(Logged(engine::LogLevel::Error, "no_such_sound"));
}

// A loaded clip holds its sound in the output's format and no more: the mixer's conversion buffer
// (several times the sound for a mono file) is not kept beside it.
TEST_F(AudioTest, ClipHoldsOnlyItsDecodedSound) {
    auto heap = [] {
        struct mallinfo2 m = mallinfo2();
        return m.uordblks + m.hblkhd;  // bytes in use, heap and mapped blocks
    };
    for (int channels : {1, 2}) {
        SCOPED_TRACE(testing::Message() << channels << " channel(s)");
        const std::string wav = testing_support::Wav(44100, channels, 16, 2 * 44100);
        const size_t before = heap();
        auto clip = AudioClip::FromBytes(wav, "two seconds");
        ASSERT_TRUE(clip);
        ASSERT_TRUE(clip->chunk());
        const size_t sound = clip->chunk()->alen;
        EXPECT_EQ(sound, 2u * 44100 * 2 * 2);  // two seconds of 16-bit stereo, the dummy output's format
        EXPECT_LT(heap() - before, sound + sound / 8) << "the clip holds more than its sound";
    }
}

}  // namespace

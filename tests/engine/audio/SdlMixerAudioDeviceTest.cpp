#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>
#include <vector>

namespace engine {
namespace {

// SDL's dummy driver mixes into nothing in real time, which is all these checks need; they never
// wait on the clock, so every clip is long enough to outlast a test.
class SdlMixerAudioDeviceTest : public testing::Test {
protected:
    SdlMixerAudioDeviceTest() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
    const AudioClip long_{"long", std::vector<int16_t>(AudioClip::kSampleRate * 30, 1000)};
};

TEST_F(SdlMixerAudioDeviceTest, PlaysStopsAndGrowsItsChannels) {
    SdlMixerAudioDevice device(2);
    EXPECT_FALSE(device.isNull());
    std::vector<AudioVoice> voices;
    for (int i = 0; i < 5; ++i) voices.push_back(device.Play(long_, 0.5f, i % 2 == 0));
    EXPECT_GE(device.channelCount(), 5);
    for (const AudioVoice& voice : voices) EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_EQ(device.playingCount(), 5);

    device.Stop(voices[1]);
    EXPECT_FALSE(device.IsPlaying(voices[1]));
    // The freed channel goes to the next sound; the old handle must not reach it.
    const AudioVoice next = device.Play(long_, 1.0f, false);
    EXPECT_EQ(next.channel, voices[1].channel);
    device.Stop(voices[1]);
    device.SetVolume(voices[1], 0.0f);
    EXPECT_TRUE(device.IsPlaying(next));

    device.StopAll();
    EXPECT_EQ(device.playingCount(), 0);
    const AudioClip empty("empty", {});
    EXPECT_FALSE(device.Play(empty, 1.0f, false));
}

TEST_F(SdlMixerAudioDeviceTest, AClipStillBeingMadePlaysOnceItsSamplesCome) {
    SdlMixerAudioDevice device(2);
    std::promise<std::vector<int16_t>> made;
    const AudioClip coming("coming", AudioClip::kSampleRate * 30, made.get_future().share());
    const AudioVoice voice = device.Play(coming, 0.5f, true);
    ASSERT_TRUE(voice);
    // It holds its channel and counts as playing while it waits, without holding up the caller.
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_EQ(device.waitingCount(), 1);
    const AudioVoice other = device.Play(long_, 1.0f, false);
    EXPECT_NE(other.channel, voice.channel);
    device.Tick(1.0 / 60);
    EXPECT_EQ(device.waitingCount(), 1);

    made.set_value(std::vector<int16_t>(AudioClip::kSampleRate * 30, 500));
    device.Tick(1.0 / 60);
    EXPECT_EQ(device.waitingCount(), 0);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_EQ(device.playingCount(), 2);

    // Stopped while waiting, it never starts; a clip whose maker is gone never starts either.
    std::promise<std::vector<int16_t>> stopped;
    const AudioClip never("never", 100, stopped.get_future().share());
    const AudioVoice cancelled = device.Play(never, 1.0f, false);
    device.Stop(cancelled);
    EXPECT_FALSE(device.IsPlaying(cancelled));
    stopped.set_value(std::vector<int16_t>(100, 1));
    AudioVoice orphan;
    {
        std::promise<std::vector<int16_t>> abandoned;
        const AudioClip lost("lost", 100, abandoned.get_future().share());
        orphan = device.Play(lost, 1.0f, false);
    }
    device.Tick(1.0 / 60);
    EXPECT_EQ(device.waitingCount(), 0);
    EXPECT_FALSE(device.IsPlaying(orphan));
    EXPECT_EQ(device.playingCount(), 2);
}

TEST_F(SdlMixerAudioDeviceTest, FallsBackToTheNullDeviceWithAWarning) {
    std::vector<std::string> warnings;
    Log::SetQuiet(true);
    Log::SetListener([&](Log::Level level, std::string_view line, const GameObject*) {
        if (level == Log::Level::Warning) warnings.emplace_back(line);
    });
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    auto fallback = OpenAudioDevice();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto opened = OpenAudioDevice();
    Log::SetListener({});
    Log::SetQuiet(false);

    EXPECT_TRUE(fallback->isNull());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no sound output"), std::string::npos) << warnings[0];
    EXPECT_FALSE(opened->isNull());
}

}  // namespace
}  // namespace engine

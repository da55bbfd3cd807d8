#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlMixerAudioDevice.h"
#include "engine/platform/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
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

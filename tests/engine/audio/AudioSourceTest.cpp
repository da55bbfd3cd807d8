/*
 * Checks when an AudioSource counts as playing, how volume and mute reach the device, and what
 * ends a sound. The engine is given a NullAudioDevice, which keeps time by ticks and exposes its
 * channels, so nothing is heard and lengths come out exact. A source holds a handle to what it
 * started, and several tests make sure that an outdated handle cannot affect a sound someone else
 * is playing. Log warnings are collected so that a refused Play can be noticed.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Half a second: 22050 samples, 30 ticks of 1/60 s.
AudioClip Clip(double seconds, std::string name = "clip") {
    return AudioClip(
        std::move(name),
        std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kSampleRate), 1));
}

class AudioSourceTest : public testing::Test {
protected:
    AudioSourceTest() {
        auto device = std::make_unique<NullAudioDevice>();
        // The pointer is taken before the move, since the engine owns the device from then on. It
        // is valid only until another device is set, which is why the test that replaces the
        // device asks the sources instead.
        device_ = device.get();
        engine_.SetAudioDevice(std::move(device));
        Log::SetListener([this](Log::Level level, std::string_view line, const GameObject*) {
            if (level == Log::Level::Warning) warnings_.emplace_back(line);
        });
        Log::SetQuiet(true);
    }
    ~AudioSourceTest() override {
        // Runs before the members are destroyed, so no line logged while the engine shuts down
        // reaches warnings_ through a dead listener.
        Log::SetListener({});
        Log::SetQuiet(false);
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) engine_.Tick();
    }
    AudioSource& Source(const AudioClip& clip) {
        GameObject& object = engine_.scene().CreateObject("speaker");
        AudioSource& source = object.AddComponent<AudioSource>();
        // The source is given the clip's address, so callers must pass a clip that outlives its
        // use, not a temporary.
        source.SetClip(&clip);
        return source;
    }

    Engine engine_;
    NullAudioDevice* device_ = nullptr;
    std::vector<std::string> warnings_;
    const AudioClip half_ = Clip(0.5);
};

TEST_F(AudioSourceTest, OneShotStopsPlayingOnceItsLengthHasPassedInTicks) {
    AudioSource& source = Source(half_);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    // 29 of the 30 ticks: the sound must last its full length and end on the next one.
    Ticks(29);
    EXPECT_TRUE(source.isPlaying());
    Ticks(1);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device_->playingCount(), 0);

    // Real time, not game time: a paused game does not hold a sound.
    engine_.time().SetTimeScale(0.0f);
    source.Play();
    Ticks(30);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilStoppedAndPlayRestarts) {
    AudioSource& source = Source(half_);
    source.SetLoop(true);
    source.Play();
    // More than six times the clip's length, so only looping can keep it alive.
    Ticks(200);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(false);
    source.Play();
    // Without the restart the sound would end at tick 30. Restarted at 20 it lasts until 50, so it
    // still plays at 40 and has ended after ten more. A count of 1 shows that the first run was
    // replaced, not layered.
    Ticks(20);
    source.Play();  // from the beginning again
    Ticks(20);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(device_->playingCount(), 1);
    Ticks(10);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, MuteSilencesButKeepsPlaying) {
    AudioSource& source = Source(half_);
    source.SetLoop(true);
    source.SetVolume(0.7f);
    source.Play();
    EXPECT_FLOAT_EQ(device_->ChannelVolume(0), 0.7f);
    source.SetMute(true);
    Ticks(10);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(device_->ChannelVolume(0), 0.0f);
    // A volume set while muted is remembered but not passed on to the channel; it takes effect
    // when the mute is lifted.
    source.SetVolume(0.5f);
    EXPECT_EQ(device_->ChannelVolume(0), 0.0f);
    source.SetMute(false);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(device_->ChannelVolume(0), 0.5f);
    // Values above 1 are clamped, in the source as well as on the channel.
    source.SetVolume(3.0f);
    EXPECT_FLOAT_EQ(source.volume(), 1.0f);
    EXPECT_FLOAT_EQ(device_->ChannelVolume(0), 1.0f);
}

TEST_F(AudioSourceTest, MutedSourceStartsSilent) {
    AudioSource& source = Source(half_);
    source.SetMute(true);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(device_->ChannelVolume(0), 0.0f);
}

TEST_F(AudioSourceTest, DisabledSourceStopsAndRefusesToPlay) {
    AudioSource& source = Source(half_);
    source.SetLoop(true);
    source.Play();
    source.SetEnabled(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // Only the refused Play warns; disabling a source that is playing does not.
    EXPECT_EQ(warnings_.size(), 1u);

    source.SetEnabled(true);
    EXPECT_FALSE(source.isPlaying()) << "enabling plays only with playOnAwake";
    source.SetEnabled(false);
    // The flag is set while the source is disabled, so the next enable is the first to see it.
    source.playOnAwake = true;
    source.SetEnabled(true);
    EXPECT_TRUE(source.isPlaying());

    source.gameObject().SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device_->playingCount(), 0);
}

TEST_F(AudioSourceTest, NewClipStopsTheOldOneAndNoClipPlaysNothing) {
    const AudioClip other = Clip(1.0, "other");
    AudioSource& source = Source(half_);
    source.Play();
    // Changing the clip stops the old sound but does not start the new one.
    source.SetClip(&other);
    EXPECT_FALSE(source.isPlaying());
    source.SetClip(nullptr);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(device_->playingCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheClipAndStopWithTheSource) {
    const AudioClip blip = Clip(0.1, "blip");
    AudioSource& source = Source(half_);
    source.SetVolume(0.8f);
    source.PlayOneShot(blip);
    source.PlayOneShot(blip, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(device_->playingCount(), 2);
    // The second one-shot is on channel 1, and its own scale multiplies the source's volume: 0.8 *
    // 0.5 = 0.4.
    EXPECT_FLOAT_EQ(device_->ChannelVolume(1), 0.4f);
    source.SetMute(true);
    EXPECT_EQ(device_->ChannelVolume(1), 0.0f);
    source.SetMute(false);
    // 0.1 s is 6 ticks, after which both one-shots are over and nothing keeps the source playing.
    Ticks(6);
    EXPECT_FALSE(source.isPlaying());

    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(blip);
    source.Stop();
    EXPECT_EQ(device_->playingCount(), 0);
}

TEST_F(AudioSourceTest, StaleHandleNeverTouchesAnotherSourcesSound) {
    AudioSource& first = Source(half_);
    AudioSource& second = Source(half_);
    first.Play();
    // 30 ticks end the first sound, but the first source still holds its handle.
    Ticks(30);
    second.Play();  // takes the channel the first one left
    // Both handles now name the same channel, so Stop has to tell them apart by more than the
    // channel number.
    first.Stop();
    EXPECT_TRUE(second.isPlaying());
    EXPECT_FALSE(first.isPlaying());
}

TEST_F(AudioSourceTest, ReplacedDeviceLeavesOldHandlesBehind) {
    AudioSource& source = Source(half_);
    source.SetLoop(true);
    source.Play();
    engine_.SetAudioDevice(std::make_unique<NullAudioDevice>());
    EXPECT_FALSE(source.isPlaying());
    AudioSource& other = Source(half_);
    other.Play();
    // The old handle may name a channel the new device has since given to the other source, and
    // stopping it must not silence that one.
    source.Stop();
    EXPECT_TRUE(other.isPlaying());
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

TEST_F(AudioSourceTest, DestroyedSceneTakesItsSoundsAlong) {
    // The clip loops, so it would never end by itself; only the removal of its scene can bring the
    // count to 0.
    engine_.RegisterScene("a", [this](Scene&) { Source(half_).SetLoop(true); });
    engine_.RegisterScene("b", [](Scene&) {});
    engine_.LoadScene("a");
    std::vector<AudioSource*> sources;
    engine_.scene().FindObjectsOfType(sources);
    ASSERT_EQ(sources.size(), 1u);
    sources[0]->Play();
    EXPECT_EQ(engine_.audio().playingCount(), 1);
    engine_.LoadScene("b");
    engine_.Tick();
    EXPECT_EQ(engine_.audio().playingCount(), 0);
}

TEST(NullAudioDevice, EmptyClipNeverPlaysAndPauseHoldsTheClock) {
    NullAudioDevice device;
    const AudioClip empty("empty", {});
    // Even with looping on, a clip without samples gives a handle that is not playing.
    EXPECT_FALSE(device.IsPlaying(device.Play(empty, 1.0f, true)));
    const AudioClip clip = Clip(0.1);
    const AudioVoice voice = device.Play(clip, 0.4f, false);
    EXPECT_FLOAT_EQ(device.ChannelVolume(voice.channel), 0.4f);
    device.SetPaused(true);
    // 100 ticks are far more than the 6 the clip lasts, so a clock that ran on during the pause
    // would have ended it. After the pause the full 6 are still due.
    for (int i = 0; i < 100; ++i) device.Tick(1.0 / 60.0);
    EXPECT_TRUE(device.IsPlaying(voice));
    device.SetPaused(false);
    for (int i = 0; i < 6; ++i) device.Tick(1.0 / 60.0);
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_FALSE(device.IsPlaying(AudioVoice{}));
    // A default handle and one whose channel is far out of range must both be answered with false,
    // without reading a channel that does not exist.
    EXPECT_FALSE(device.IsPlaying(AudioVoice{99, 1}));
}

}  // namespace
}  // namespace engine

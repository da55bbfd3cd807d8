#pragma once

#include <cstdint>
#include <cstddef>
#include <vector>

namespace engine {

class AudioClip;

// Names one playing of a clip on a device channel. Channels are reused once a sound ends; the
// serial tells the sound that owns a handle from a later one on the same channel, so a stale
// handle can never stop or change someone else's sound.
struct AudioVoice {
    int channel = -1;
    uint32_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

// The seam between audio sources and the sound output: one device channel per playing sound. The
// engine owns one device; the null device stands in for tests and headless runs.
class AudioDevice {
public:
    AudioDevice();
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual bool isNull() const = 0;
    // Distinct for every device made in this run, so a source can tell that the engine's device
    // was replaced under its handle.
    uint32_t instance() const { return instance_; }

    // Starts the clip from its beginning on a free channel, adding channels when all are busy.
    // The clip need only live for this call. Returns an empty handle if nothing could play.
    virtual AudioVoice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;
    virtual void StopAll() = 0;
    // Holds every channel where it is (the application went to the background) or lets them go on.
    virtual void SetPaused(bool paused) = 0;
    virtual int playingCount() const = 0;

    // Once per engine tick with the real-time length of the tick.
    virtual void Tick(double realSeconds) { (void)realSeconds; }

private:
    uint32_t instance_;
};

// Plays nothing, but keeps the playing state honest: a sound that does not loop stops counting as
// playing once its clip's length has passed in real-time ticks, so game logic that asks whether a
// sound is playing behaves the same in headless runs as with a sound card.
class NullAudioDevice final : public AudioDevice {
public:
    // As many channels as the SDL mixer opens, made at once, so that a busy field plays its
    // cues without growing the list (more are still added when all are busy).
    static constexpr size_t kChannelsMadeAhead = 32;
    NullAudioDevice() { channels_.reserve(kChannelsMadeAhead); }
    bool isNull() const override { return true; }
    AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    bool IsPlaying(AudioVoice voice) const override;
    void StopAll() override;
    void SetPaused(bool paused) override { paused_ = paused; }
    int playingCount() const override;
    void Tick(double realSeconds) override;

    // Volume of whatever plays on the channel, 0 when it is free; for tests.
    float ChannelVolume(int channel) const;

private:
    struct Channel {
        uint32_t serial = 0;
        bool playing = false;
        bool loop = false;
        double remaining = 0.0;  // samples still to play
        float volume = 0.0f;
    };
    Channel* Find(AudioVoice voice);
    const Channel* Find(AudioVoice voice) const;

    std::vector<Channel> channels_;
    uint32_t nextSerial_ = 1;
    bool paused_ = false;
};

}  // namespace engine

#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Sound output over SDL2_mixer: 44100 Hz stereo, one mixer channel per playing sound, 32 channels
// to begin with and twice as many whenever all are busy. Each clip is converted to the output's
// format once, on its first play, and the copy is kept (and owned here) until the device closes.
// Only one may be open at a time, as SDL_mixer has one output.
class SdlMixerAudioDevice final : public AudioDevice {
public:
    // Opens the output; throws std::runtime_error with SDL's reason when it cannot.
    explicit SdlMixerAudioDevice(int channels = 32);
    ~SdlMixerAudioDevice() override;

    bool isNull() const override { return false; }
    AudioVoice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    bool IsPlaying(AudioVoice voice) const override;
    void StopAll() override;
    void SetPaused(bool paused) override;
    int playingCount() const override;

    int channelCount() const { return static_cast<int>(serials_.size()); }

private:
    struct Converted;
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    bool Owns(AudioVoice voice) const;

    std::unordered_map<uint64_t, std::unique_ptr<Converted>> chunks_;
    // The serial of the sound last started on each channel.
    std::vector<uint32_t> serials_;
    uint32_t nextSerial_ = 1;
    int outputRate_ = 0;
    uint16_t outputFormat_ = 0;
    int outputChannels_ = 0;
};

// The device for a run with sound: SDL_mixer when an output opens, else the null device, after one
// warning in the log that says why the game is silent.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace engine

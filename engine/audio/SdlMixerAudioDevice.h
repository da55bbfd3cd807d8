#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

// Sound output over SDL2_mixer: 44100 Hz stereo, one mixer channel per playing sound, 32 channels
// to begin with and twice as many whenever all are busy. Each clip is converted to the output's
// format once, on its first play, and the copy is kept (and owned here) until the device closes.
// A clip whose samples are still being made is given its channel at once and starts sounding at
// the first tick after they are ready; until then it counts as playing. Only one device may be
// open at a time, as SDL_mixer has one output.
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
    // Starts the sounds whose clips have become ready.
    void Tick(double realSeconds) override;

    int channelCount() const { return static_cast<int>(serials_.size()); }
    // Sounds waiting for their clip's samples.
    int waitingCount() const { return static_cast<int>(waiting_.size()); }

private:
    struct Converted;
    struct Waiting {
        AudioClip::Samples samples;
        uint64_t clipId;
        std::string name;
        int channel;
        bool loop;
        float volume;
    };
    Mix_Chunk* ChunkFor(uint64_t clipId, const std::string& name, std::span<const int16_t> samples);
    bool Owns(AudioVoice voice) const;
    // A channel neither sounding nor waiting for its clip; there are twice as many when none is.
    int FreeChannel();
    bool Start(int channel, Mix_Chunk* chunk, bool loop, float volume, const std::string& name);
    Waiting* WaitingOn(int channel);

    std::unordered_map<uint64_t, std::unique_ptr<Converted>> chunks_;
    // The serial of the sound last started on each channel.
    std::vector<uint32_t> serials_;
    std::vector<Waiting> waiting_;
    uint32_t nextSerial_ = 1;
    bool paused_ = false;
    int outputRate_ = 0;
    uint16_t outputFormat_ = 0;
    int outputChannels_ = 0;
};

// The device for a run with sound: SDL_mixer when an output opens, else the null device, after one
// warning in the log that says why the game is silent.
std::unique_ptr<AudioDevice> OpenAudioDevice();

}  // namespace engine

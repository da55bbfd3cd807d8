/*
 * Keeps the books of a sound output that makes no sound. `Play` claims a channel and returns its
 * index with a fresh serial, the other calls resolve that handle through `Find`, and `Tick` counts
 * the samples down until the channel is free again. Channels are reused but never removed, so an
 * index once handed out stays in range.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint32_t> nextDeviceInstance{1};
// Half a sample: what the real-time clock may lose to rounding over a long sound.
constexpr double kEpsilonSamples = 0.5;
}  // namespace

AudioDevice::AudioDevice() : instance_(nextDeviceInstance++) {}

AudioVoice NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    auto free = std::find_if(channels_.begin(), channels_.end(),
                             [](const Channel& c) { return !c.playing; });
    // Growing the vector may move the channels, which is why callers hold an index and serial
    // rather than a pointer.
    if (free == channels_.end()) free = channels_.insert(channels_.end(), Channel{});
    Channel& channel = *free;
    channel.serial = nextSerial_++;
    channel.loop = loop;
    channel.remaining = static_cast<double>(clip.frameCount());
    channel.volume = std::clamp(volume, 0.0f, 1.0f);
    // An empty clip has ended before it began; a looping empty clip would never make a sound.
    channel.playing = clip.frameCount() > 0;
    return AudioVoice{static_cast<int>(free - channels_.begin()), channel.serial};
}

NullAudioDevice::Channel* NullAudioDevice::Find(AudioVoice voice) {
    if (voice.channel < 0 || voice.channel >= static_cast<int>(channels_.size())) return nullptr;
    Channel& channel = channels_[static_cast<size_t>(voice.channel)];
    // If channel 0 ended with serial 1 and now plays serial 2, the handle {0, 1} finds nothing.
    return channel.playing && channel.serial == voice.serial ? &channel : nullptr;
}

const NullAudioDevice::Channel* NullAudioDevice::Find(AudioVoice voice) const {
    return const_cast<NullAudioDevice*>(this)->Find(voice);
}

void NullAudioDevice::Stop(AudioVoice voice) {
    if (Channel* channel = Find(voice)) channel->playing = false;
}

void NullAudioDevice::SetVolume(AudioVoice voice, float volume) {
    if (Channel* channel = Find(voice)) channel->volume = std::clamp(volume, 0.0f, 1.0f);
}

bool NullAudioDevice::IsPlaying(AudioVoice voice) const { return Find(voice) != nullptr; }

float NullAudioDevice::ChannelVolume(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return 0.0f;
    const Channel& c = channels_[static_cast<size_t>(channel)];
    return c.playing ? c.volume : 0.0f;
}

void NullAudioDevice::StopAll() {
    for (Channel& channel : channels_) channel.playing = false;
}

int NullAudioDevice::playingCount() const {
    return static_cast<int>(std::count_if(channels_.begin(), channels_.end(),
                                          [](const Channel& c) { return c.playing; }));
}

void NullAudioDevice::Tick(double realSeconds) {
    // While paused the remaining lengths stand still, so held sounds still count as playing.
    if (paused_) return;
    const double samples = realSeconds * AudioClip::kSampleRate;
    for (Channel& channel : channels_) {
        if (!channel.playing || channel.loop) continue;
        channel.remaining -= samples;
        // A one-second clip holds 44100 samples; ticks of 1/60 s take 735 each, so it ends on the
        // 60th even if rounding leaves a sliver.
        if (channel.remaining <= kEpsilonSamples) channel.playing = false;
    }
}

}  // namespace engine

#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>

namespace engine {

class AudioClip;

// Plays a clip through the engine's audio device. The clip is not owned: clips from the engine's
// AudioLibrary live as long as the engine, which is what a source expects. A muted source goes on
// playing silently, so music comes back where it would have been. A disabled source (or one whose
// object is inactive) stops and refuses to play; enabling it again plays only when playOnAwake.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A source that goes away with its scene takes its sounds with it.
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // A new clip stops what the old one was playing; null empties the source.
    void SetClip(const AudioClip* clip);

    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once to what is playing.
    void SetVolume(float volume);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    // Applies from the next Play.
    void SetLoop(bool loop) { loop_ = loop; }
    // Play the clip each time the source becomes active and enabled.
    bool playOnAwake = false;

    // Starts the clip from its beginning (restarting it if it plays already).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // True while the clip or any one-shot of this source is sounding.
    bool isPlaying() const;
    // Fires the clip once alongside whatever the source plays, at volume x volumeScale, without
    // changing the source's clip. The source tracks its last few one-shots for Stop and isPlaying.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int kOneShots = 4;
    AudioDevice* Device() const;
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    // The handles below belong to the device with this instance; once the engine's device is
    // replaced they are dropped.
    uint32_t deviceInstance_ = 0;
    AudioVoice voice_;
    std::array<AudioVoice, kOneShots> oneShots_{};
    std::array<float, kOneShots> oneShotScales_{};
    int nextOneShot_ = 0;
};

}  // namespace engine

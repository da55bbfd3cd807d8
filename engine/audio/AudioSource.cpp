/*
 * Starts, stops and scales the voices that one game object plays on the engine's audio device. The
 * source holds a handle for its clip, a ring of four for its one-shots, and the instance number of
 * the device that issued them. Old handles are used only through Device(), which yields the device
 * while that number still matches; Play and PlayOneShot take over a new device's number before
 * they store a handle from it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

AudioSource::~AudioSource() { Stop(); }

// Null without a current engine or once its device is another instance, so a stale handle never
// reaches a device that did not issue it.
AudioDevice* AudioSource::Device() const {
    if (!Engine::HasCurrent()) return nullptr;
    AudioDevice& device = Engine::Current().audio();
    return device.instance() == deviceInstance_ ? &device : nullptr;
}

void AudioSource::SetClip(const AudioClip* clip) {
    if (clip == clip_) return;
    if (AudioDevice* device = Device()) device->Stop(voice_);
    voice_ = {};
    clip_ = clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (AudioDevice* device = Device()) {
        device->SetVolume(voice_, EffectiveVolume());
        // Each one-shot keeps its own scale: at volume 0.5, a shot fired with scale 0.4 is set to
        // 0.2.
        for (int i = 0; i < kOneShots; ++i)
            device->SetVolume(oneShots_[i], EffectiveVolume() * oneShotScales_[i]);
    }
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // volume_ itself is untouched by muting, so unmuting brings the old level back.
    SetVolume(volume_);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a disabled source", &gameObject());
        return;
    }
    if (!clip_) return;
    AudioDevice& device = Engine::Current().audio();
    if (AudioDevice* owner = Device()) owner->Stop(voice_);
    if (device.instance() != deviceInstance_) {
        deviceInstance_ = device.instance();
        // Once the new number is stored, Device() would take these old handles for the new
        // device's. voice_ is overwritten below.
        oneShots_.fill({});
    }
    voice_ = device.Play(*clip_, EffectiveVolume(), loop_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    if (!isActiveAndEnabled()) {
        Log::Warning("AudioSource: cannot play a disabled source", &gameObject());
        return;
    }
    AudioDevice& device = Engine::Current().audio();
    if (device.instance() != deviceInstance_) {
        deviceInstance_ = device.instance();
        voice_ = {};
        oneShots_.fill({});
    }
    const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
    // A fifth one-shot takes the first slot again; Stop and isPlaying then no longer reach the
    // shot that was there.
    oneShots_[nextOneShot_] = device.Play(clip, EffectiveVolume() * scale, false);
    oneShotScales_[nextOneShot_] = scale;
    nextOneShot_ = (nextOneShot_ + 1) % kOneShots;
}

void AudioSource::Stop() {
    if (AudioDevice* device = Device()) {
        device->Stop(voice_);
        for (AudioVoice& shot : oneShots_) device->Stop(shot);
    }
    voice_ = {};
    oneShots_.fill({});
}

bool AudioSource::isPlaying() const {
    AudioDevice* device = Device();
    if (!device) return false;
    if (device->IsPlaying(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [device](AudioVoice shot) { return device->IsPlaying(shot); });
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine

/*
 * Plays clips through SDL_mixer channels and hands out voices that name a channel and the serial
 * of the sound on it. Play picks a channel, then either converts the clip and starts it or puts it
 * in waiting_, from which Tick starts it once its samples arrive. Calls on a voice first compare
 * its serial with serials_, so a voice whose channel has been given to a newer sound no longer
 * affects anything. A waiting sound is unknown to the mixer, so code that asks what is playing or
 * free must look at both places.
 */
#include "engine/audio/SdlMixerAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>

namespace engine {

// The chunk made by Mix_QuickLoad_RAW points into data rather than copying it, so the two live and
// die together. The destructor body runs before data is destroyed, so the mixer lets go of the
// chunk while its bytes still exist.
struct SdlMixerAudioDevice::Converted {
    std::vector<uint8_t> data;
    Mix_Chunk* chunk = nullptr;
    ~Converted() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

SdlMixerAudioDevice::SdlMixerAudioDevice(int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        // The reason is copied before SDL shuts down, which could change the error text. The
        // destructor does not run when a constructor throws, so the subsystem has to be closed
        // here.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("SDL_mixer: " + reason);
    }
    // The output may open with a rate, format or channel count other than those asked for;
    // ChunkFor converts to the values read here.
    Mix_QuerySpec(&outputRate_, &outputFormat_, &outputChannels_);
    // Serials are handed out from 1, so 0 marks a channel that has not carried a sound yet.
    serials_.assign(static_cast<size_t>(Mix_AllocateChannels(std::max(1, channels))), 0);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    // The order matters: playback stops so nothing reads the buffers, the chunks are freed while
    // the mixer is still open, and only then does the output close.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioDevice::ChunkFor(uint64_t clipId, const std::string& name,
                                         std::span<const int16_t> samples) {
    // The cache goes by clip id; the name serves only the log. A failed conversion is not stored,
    // so the next play tries again.
    auto found = chunks_.find(clipId);
    if (found != chunks_.end()) return found->second->chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::kSampleRate, outputFormat_,
                          static_cast<uint8_t>(outputChannels_), outputRate_) < 0) {
        Log::Error(std::string("audio: cannot convert '") + name + "': " + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    const size_t bytes = samples.size_bytes();
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest stage of the work, not just
    // the input. Going from mono to stereo alone turns 1000 bytes into 2000.
    converted->data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy_n(reinterpret_cast<const uint8_t*>(samples.data()), bytes, converted->data.begin());
    if (cvt.needed) {
        cvt.buf = converted->data.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error(std::string("audio: cannot convert '") + name + "': " + SDL_GetError());
            return nullptr;
        }
        converted->data.resize(static_cast<size_t>(cvt.len_cvt));
    }
    converted->chunk =
        Mix_QuickLoad_RAW(converted->data.data(), static_cast<Uint32>(converted->data.size()));
    if (!converted->chunk) {
        Log::Error(std::string("audio: cannot load '") + name + "': " + Mix_GetError());
        return nullptr;
    }
    // Moving the unique_ptr into the map empties converted, so the chunk's address is taken first.
    // The Converted object itself stays where it is.
    Mix_Chunk* chunk = converted->chunk;
    chunks_.emplace(clipId, std::move(converted));
    return chunk;
}

// The result points into waiting_, so it is good only until an entry is added or erased.
SdlMixerAudioDevice::Waiting* SdlMixerAudioDevice::WaitingOn(int channel) {
    for (Waiting& w : waiting_)
        if (w.channel == channel) return &w;
    return nullptr;
}

int SdlMixerAudioDevice::FreeChannel() {
    for (size_t i = 0; i < serials_.size(); ++i) {
        const int channel = static_cast<int>(i);
        // The mixer reports a waiting channel as idle, so without the second test two sounds could
        // be given the same channel.
        if (!Mix_Playing(channel) && !WaitingOn(channel)) return channel;
    }
    // The old count is also the index of the first new channel: with 32 busy, the mixer is asked
    // for 64 and channel 32 is returned. If it grants no more, the result is -1.
    const int first = static_cast<int>(serials_.size());
    // Channels already playing keep their serials; only the new ones start empty.
    serials_.resize(static_cast<size_t>(Mix_AllocateChannels(std::max(1, first * 2))), 0);
    return first < static_cast<int>(serials_.size()) ? first : -1;
}

bool SdlMixerAudioDevice::Start(int channel, Mix_Chunk* chunk, bool loop, float volume,
                                const std::string& name) {
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error(std::string("audio: cannot play '") + name + "': " + Mix_GetError());
        return false;
    }
    // Adding 0.5 rounds to the nearest step of 128: 0.7 gives 89.6, which becomes 90. The clamp
    // also keeps out negative values, which Mix_Volume takes as a query.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    // Mix_Pause(-1) reaches only channels already in use, so a sound started during a pause must
    // be paused on its own.
    if (paused_) Mix_Pause(channel);
    return true;
}

AudioVoice SdlMixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.frameCount() == 0) return {};
    const int channel = FreeChannel();
    if (channel < 0) {
        Log::Error(std::string("audio: cannot play '") + clip.name() + "': no channel is free");
        return {};
    }
    if (clip.ready()) {
        Mix_Chunk* chunk = ChunkFor(clip.id(), clip.name(), clip.samples());
        if (!chunk || !Start(channel, chunk, loop, volume, clip.name())) return {};
    } else {
        // The clip's samples are still being made; the sound takes its channel now and starts
        // when they come, never holding up the frame.
        waiting_.push_back({clip.shared(), clip.id(), clip.name(), channel, loop, volume});
    }
    // The new serial retires the voice that held this channel before. If channel 3 goes from
    // serial 7 to 12, a later Stop with serial 7 does nothing.
    serials_[static_cast<size_t>(channel)] = nextSerial_++;
    return AudioVoice{channel, serials_[static_cast<size_t>(channel)]};
}

void SdlMixerAudioDevice::Tick(double) {
    for (size_t i = 0; i < waiting_.size();) {
        Waiting& w = waiting_[i];
        // A wait of zero seconds only polls, so a clip that is still being made does not block the
        // tick.
        if (w.samples.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++i;
            continue;
        }
        try {
            if (Mix_Chunk* chunk = ChunkFor(w.clipId, w.name, w.samples.get()))
                Start(w.channel, chunk, w.loop, w.volume, w.name);
        } catch (const std::future_error&) {
            // The library that was making the clip has gone; nothing will come.
        }
        // The entry goes even when its start failed, so IsPlaying stops reporting it. Erasing
        // moves the next entry to index i, which is why i does not advance here.
        waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Ownership outlasts the sound: it holds until the channel is given to another, so IsPlaying must
// also ask whether anything is sounding or waiting.
bool SdlMixerAudioDevice::Owns(AudioVoice voice) const {
    return voice.channel >= 0 && voice.channel < static_cast<int>(serials_.size()) &&
           serials_[static_cast<size_t>(voice.channel)] == voice.serial;
}

void SdlMixerAudioDevice::Stop(AudioVoice voice) {
    if (!Owns(voice)) return;
    std::erase_if(waiting_, [&](const Waiting& w) { return w.channel == voice.channel; });
    Mix_HaltChannel(voice.channel);
}

void SdlMixerAudioDevice::SetVolume(AudioVoice voice, float volume) {
    if (!Owns(voice)) return;
    // Start sets the channel's volume from the waiting entry, so a change made before then has to
    // be stored there or it would be lost.
    if (Waiting* w = WaitingOn(voice.channel)) w->volume = volume;
    Mix_Volume(voice.channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

bool SdlMixerAudioDevice::IsPlaying(AudioVoice voice) const {
    return Owns(voice) &&
           (Mix_Playing(voice.channel) != 0 ||
            std::any_of(waiting_.begin(), waiting_.end(),
                        [&](const Waiting& w) { return w.channel == voice.channel; }));
}

void SdlMixerAudioDevice::StopAll() {
    waiting_.clear();
    Mix_HaltChannel(-1);
}

void SdlMixerAudioDevice::SetPaused(bool paused) {
    paused_ = paused;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

int SdlMixerAudioDevice::playingCount() const {
    // A waiting sound holds a channel on which the mixer plays nothing, so the two counts do not
    // overlap.
    return Mix_Playing(-1) + static_cast<int>(waiting_.size());
}

std::unique_ptr<AudioDevice> OpenAudioDevice() {
    try {
        return std::make_unique<SdlMixerAudioDevice>();
    } catch (const std::runtime_error& e) {
        Log::Warning(std::string("audio: no sound output (") + e.what() +
                     "); the game runs silent");
        return std::make_unique<NullAudioDevice>();
    }
}

}  // namespace engine

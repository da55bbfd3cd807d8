/*
 * Plays clips through SDL_mixer and hands out voices that stay harmless once their channel is
 * reused. Play gets a converted chunk from ChunkFor, starts it on a free channel and stamps that
 * channel with a new serial. Stop, SetVolume and IsPlaying first ask Owns whether the voice's
 * serial is still the channel's. The audio subsystem, the mixer and the chunks are set up in that
 * order and taken down in reverse.
 */
#include "engine/audio/SdlMixerAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

// Mix_QuickLoad_RAW does not copy the samples, so `chunk` points into `data` and both must live
// equally long. The destructor body frees the chunk before the vector goes.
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
        // The reason is copied first, as closing the subsystem may change SDL's error text. The
        // destructor does not run when a constructor throws, so the subsystem is closed here.
        const std::string reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("SDL_mixer: " + reason);
    }
    // The output may differ from what was asked for; ChunkFor converts to the values read here.
    Mix_QuerySpec(&outputRate_, &outputFormat_, &outputChannels_);
    serials_.assign(static_cast<size_t>(Mix_AllocateChannels(std::max(1, channels))), 0);
}

SdlMixerAudioDevice::~SdlMixerAudioDevice() {
    Mix_HaltChannel(-1);
    // Chunks go after playback has halted, since a playing channel reads their samples, and before
    // the mixer closes.
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Looks the clip up by id and converts it on a miss. A failure returns null and is not remembered,
// so the next Play tries again.
Mix_Chunk* SdlMixerAudioDevice::ChunkFor(const AudioClip& clip) {
    auto found = chunks_.find(clip.id());
    if (found != chunks_.end()) return found->second->chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sampleRate(), outputFormat_,
                          static_cast<uint8_t>(outputChannels_), outputRate_) < 0) {
        Log::Error(std::string("audio: cannot convert '") + clip.name() + "': " + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    const size_t bytes = clip.frameCount() * sizeof(int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer needs room for the largest intermediate size. Going
    // from mono to stereo alone, 1000 frames grow from 2000 to 4000 bytes.
    converted->data.resize(bytes * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy_n(reinterpret_cast<const uint8_t*>(clip.samples().data()), bytes,
                converted->data.begin());
    if (cvt.needed) {
        cvt.buf = converted->data.data();
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error(std::string("audio: cannot convert '") + clip.name() +
                       "': " + SDL_GetError());
            return nullptr;
        }
        converted->data.resize(static_cast<size_t>(cvt.len_cvt));
    }
    converted->chunk =
        Mix_QuickLoad_RAW(converted->data.data(), static_cast<Uint32>(converted->data.size()));
    if (!converted->chunk) {
        Log::Error(std::string("audio: cannot load '") + clip.name() + "': " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = converted->chunk;
    // Only the pointer moves; the Converted object and its samples stay where the chunk expects
    // them, even when the map rehashes.
    chunks_.emplace(clip.id(), std::move(converted));
    return chunk;
}

AudioVoice SdlMixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
    if (clip.frameCount() == 0) return {};
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return {};
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // No channel was free: double the pool, say from 32 to 64, and try once more.
        const int more = static_cast<int>(serials_.size()) * 2;
        // Channels already playing keep their serials; only the new ones start empty.
        serials_.resize(static_cast<size_t>(Mix_AllocateChannels(more)), 0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            Log::Error(std::string("audio: cannot play '") + clip.name() + "': " + Mix_GetError());
            return {};
        }
    }
    if (static_cast<size_t>(channel) >= serials_.size()) serials_.resize(channel + 1u, 0);
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    // The new serial makes a voice handed out earlier for this channel stale.
    serials_[static_cast<size_t>(channel)] = nextSerial_++;
    return AudioVoice{channel, serials_[static_cast<size_t>(channel)]};
}

bool SdlMixerAudioDevice::Owns(AudioVoice voice) const {
    return voice.channel >= 0 && voice.channel < static_cast<int>(serials_.size()) &&
           serials_[static_cast<size_t>(voice.channel)] == voice.serial;
}

void SdlMixerAudioDevice::Stop(AudioVoice voice) {
    if (Owns(voice)) Mix_HaltChannel(voice.channel);
}

void SdlMixerAudioDevice::SetVolume(AudioVoice voice, float volume) {
    if (Owns(voice))
        Mix_Volume(voice.channel,
                   static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
}

bool SdlMixerAudioDevice::IsPlaying(AudioVoice voice) const {
    // A finished sound still owns its channel until another starts there, so the mixer must be
    // asked as well.
    return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

void SdlMixerAudioDevice::StopAll() { Mix_HaltChannel(-1); }

void SdlMixerAudioDevice::SetPaused(bool paused) {
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// Paused channels count as playing too.
int SdlMixerAudioDevice::playingCount() const { return Mix_Playing(-1); }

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

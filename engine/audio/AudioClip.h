#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A finished piece of sound: mono 16-bit PCM at the game's one sample rate, with the name of the
// asset it came from. Clips are immutable once made; devices copy what they need when a clip is
// first played, so a clip may be freed while a copy of it still sounds.
//
// A clip may be made before its samples are: its length is known at once (game code reads only
// that), and the samples follow from a worker thread or a cache file (see AudioLibrary).
// samples() waits for them; a device that must not wait asks ready() or takes shared().
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    using Samples = std::shared_future<std::vector<int16_t>>;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples);
    // A clip of `frames` frames whose samples are still being made. They must come out exactly
    // that long.
    AudioClip(std::string name, size_t frames, Samples samples);
    // Converts from floating point with a hard clamp to [-1, 1]; the synthesizer limits its
    // output before it gets here, so the clamp only guards against a caller's mistake.
    static AudioClip FromFloat(std::string name, std::span<const float> samples);
    static std::vector<int16_t> ToPcm(std::span<const float> samples);

    const std::string& name() const { return name_; }
    // Waits for samples still being made. Called on one thread at a time.
    std::span<const int16_t> samples() const;
    bool ready() const;
    // The samples as they will be, for a device that starts the clip once they are ready.
    const Samples& shared() const { return samples_; }
    size_t frameCount() const { return frames_; }
    int sampleRate() const { return kSampleRate; }
    double duration() const { return static_cast<double>(frames_) / kSampleRate; }
    float Sample(size_t i) const { return samples()[i] / 32768.0f; }
    // Distinct for every clip made in this run; devices key their converted copies by it.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    size_t frames_ = 0;
    Samples samples_;
    uint64_t id_ = 0;
};

}  // namespace engine

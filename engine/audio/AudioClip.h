#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A finished piece of sound: mono 16-bit PCM at the game's one sample rate, with the name of the
// asset it came from. Clips are immutable once made; devices copy what they need when a clip is
// first played, so a clip may be freed while a copy of it still sounds.
class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, std::vector<int16_t> samples);
    // Converts from floating point with a hard clamp to [-1, 1]; the synthesizer limits its
    // output before it gets here, so the clamp only guards against a caller's mistake.
    static AudioClip FromFloat(std::string name, std::span<const float> samples);

    const std::string& name() const { return name_; }
    std::span<const int16_t> samples() const { return samples_; }
    size_t frameCount() const { return samples_.size(); }
    int sampleRate() const { return kSampleRate; }
    double duration() const { return static_cast<double>(samples_.size()) / kSampleRate; }
    float Sample(size_t i) const { return samples_[i] / 32768.0f; }
    // Distinct for every clip made in this run; devices key their converted copies by it.
    uint64_t id() const { return id_; }

private:
    std::string name_;
    std::vector<int16_t> samples_;
    uint64_t id_ = 0;
};

}  // namespace engine

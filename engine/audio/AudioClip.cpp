/*
 * Turns float samples into 16-bit PCM clips and gives each newly constructed clip its own number.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)), samples_(std::move(samples)), id_(nextClipId++) {}

AudioClip AudioClip::FromFloat(std::string name, std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN passes through `clamp` unchanged and has no defined integer, so it becomes silence;
        // 1.0 then maps to 32767, the largest int16.
        const float x = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lrint(x * 32767.0f));
    }
    return AudioClip(std::move(name), std::move(pcm));
}

}  // namespace engine

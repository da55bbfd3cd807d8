/*
 * Holds ready and still-pending samples in the same kind of shared future, so reading them takes
 * one path for both.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

namespace engine {

namespace {
std::atomic<uint64_t> nextClipId{1};

AudioClip::Samples Ready(std::vector<int16_t> samples) {
    std::promise<std::vector<int16_t>> made;
    made.set_value(std::move(samples));
    return made.get_future().share();
}
}  // namespace

// frames_ reads the size before the vector is moved away; this rests on its being declared above
// samples_ in the class.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)),
      frames_(samples.size()),
      samples_(Ready(std::move(samples))),
      id_(nextClipId++) {}

AudioClip::AudioClip(std::string name, size_t frames, Samples samples)
    : name_(std::move(name)), frames_(frames), samples_(std::move(samples)), id_(nextClipId++) {}

std::span<const int16_t> AudioClip::samples() const {
    // A default-made clip has no future to wait on; it counts as empty and ready.
    if (!samples_.valid()) return {};
    return samples_.get();
}

bool AudioClip::ready() const {
    return !samples_.valid() ||
           samples_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::vector<int16_t> AudioClip::ToPcm(std::span<const float> samples) {
    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // NaN would pass through the clamp, so it becomes 0 first. Full scale maps to 32767 and
        // -32767.
        const float x = std::isnan(samples[i]) ? 0.0f : std::clamp(samples[i], -1.0f, 1.0f);
        pcm[i] = static_cast<int16_t>(std::lrint(x * 32767.0f));
    }
    return pcm;
}

AudioClip AudioClip::FromFloat(std::string name, std::span<const float> samples) {
    return AudioClip(std::move(name), ToPcm(samples));
}

}  // namespace engine

#pragma once

namespace engine {

// The seam between audio sources and the sound output. The null device plays nothing and is
// used by tests and headless runs.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual bool isNull() const { return true; }
};

class NullAudioDevice final : public AudioDevice {};

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise, Metallic };

// Amplitude over one note. The gate (attack + decay + sustainTime for a sound effect, the note's
// length for music) holds the sound at the sustain level; release starts when the gate closes,
// from whatever level the note had reached. Decay and release fall along a quadratic curve, which
// sounds closer to a struck or plucked body than a straight line.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float sustainTime = 0.1f;
    float release = 0.1f;

    float Level(double t, double gate) const;
    double Gate() const { return static_cast<double>(attack) + decay + sustainTime; }
};

// Everything the synthesizer needs for one voice. All times are in seconds, pitches in semitones
// relative to the note's frequency, filter sweeps in octaves per second. Every field has a default
// so a definition only names what it changes; a zero cutoff, bit depth or rate turns that stage
// off.
struct Voice {
    Waveform waveform = Waveform::Square;
    float frequency = 440.0f;
    float slide = 0.0f;       // semitones per second
    float deltaSlide = 0.0f;  // semitones per second, per second
    float minFrequency = 20.0f;
    float maxFrequency = 20000.0f;
    float duty = 0.5f;       // square wave high part, 0..1 of the period
    float dutySweep = 0.0f;  // per second
    float vibratoDepth = 0.0f;
    float vibratoRate = 0.0f;
    float vibratoDelay = 0.0f;
    // Pitch jumps through these offsets, one every arpeggioInterval seconds; the last one holds
    // unless arpeggioLoop.
    std::vector<float> arpeggio;
    float arpeggioInterval = 0.0f;
    bool arpeggioLoop = false;
    Envelope envelope;
    float lowPassCutoff = 0.0f;
    float lowPassSweep = 0.0f;
    float lowPassResonance = 0.0f;  // 0..0.95
    float highPassCutoff = 0.0f;
    float highPassSweep = 0.0f;
    float drive = 0.0f;  // 0..1 soft distortion
    int crushBits = 0;
    float crushRate = 0.0f;
    float volume = 1.0f;
    // Start within the sound, for layered effects.
    float delay = 0.0f;
    // The whole voice starts again repeatCount more times, every repeatInterval seconds, each time
    // repeatGain quieter than the last.
    int repeatCount = 0;
    float repeatInterval = 0.0f;
    float repeatGain = 1.0f;
    // Detuned copies spread over +-unisonDetune cents thicken a lead like a chorus.
    int unisonVoices = 1;
    float unisonDetune = 0.0f;
    uint32_t seed = 1;
};

// The game's synthesizer. Pure and deterministic: the same voice, frequency and gate give the same
// samples, bit for bit, on every run; noise comes from its own seeded generators.
namespace synth {

constexpr int kSampleRate = 44100;

// Frequency of a MIDI note number (69 is A4 at 440 Hz).
float NoteFrequency(int midi);

// Seconds from the voice's first sound (its delay included) to the end of its last release,
// repeats included, when the gate is held for gateSeconds each time.
double VoiceLength(const Voice& voice, double gateSeconds);

// Mixes one note of the voice into out, starting at sample offset (clipped to out's end), at the
// given frequency, holding the gate for gateSeconds, scaled by gain. Delay, repeats and unison of
// the voice apply. Writes only into out; allocates nothing.
void AddVoice(const Voice& voice, float frequency, double gateSeconds, float gain,
              std::span<float> out, size_t offset);

// Soft limiter: linear up to 0.8, then bends smoothly towards 0.99, never reaching it.
float SoftLimit(float x);
void SoftLimit(std::span<float> samples);

}  // namespace synth

}  // namespace engine

/*
 * Renders a Voice into a float buffer by adding to what is already there. AddVoice spreads a voice
 * into its repeats and detuned unison copies and calls AddOne for each. AddOne runs one pass
 * sample by sample: pitch, waveform, filters, envelope, drive, sample-rate and bit reduction, then
 * the mix. Envelope::Level shapes the loudness, and SoftLimit is a separate last step for the
 * caller once everything is mixed. Equal seeds give equal noise, so a render can be repeated
 * exactly.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = synth::kSampleRate;
// Filter coefficients follow a sweep at this many samples; tan() per sample would dominate the
// cost of a music render for no audible gain.
constexpr int kFilterStride = 32;
// Steps of the noise generators per period of the voice's frequency: white noise holds each value
// for 1/32 of a period, so its "pitch" darkens as the frequency falls; the metallic generator is a
// 15-bit shift register in its short mode, whose 93-step cycle makes a buzzing, bell-like tone at
// the voice's frequency.
constexpr double kNoiseSteps = 32.0;
constexpr double kMetallicSteps = 93.0;

// Eases from `from` at x = 0 to `to` at x = 1, fast at first and then flattening: going from 1 to
// 0, it is already at 0.25 when x is 0.5.
float Quadratic(float from, float to, double x) {
    const double rest = 1.0 - x;
    return static_cast<float>(to + (from - to) * rest * rest);
}

// Removes most of the aliasing of the hard edges of square and saw waves (polynomial band-limited
// step); t is the phase in periods, dt the phase step per sample.
double PolyBlep(double t, double dt) {
    // Just after the edge the correction climbs from -1 to 0; just before it, from 0 to 1. A saw
    // at phase 0 thus gives -1 + 1 = 0, halfway through its jump. Elsewhere it is 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Two-pole state-variable filter in the trapezoidal form, which stays stable while its cutoff
// moves.
class Svf {
public:
    // Only the coefficients change; the state in ic1_ and ic2_ carries on, so the cutoff can move
    // mid-note without a click. It must run before Process, as the coefficients start at zero. A
    // lower damping resonates more.
    void Set(double cutoff, double damping) {
        // tan() grows without bound towards half the sample rate, so the cutoff is kept below it.
        cutoff = std::clamp(cutoff, 20.0, 0.45 * kRate);
        const double g = std::tan(kPi * cutoff / kRate);
        k_ = damping;
        a1_ = 1.0 / (1.0 + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    void Process(double x, double& low, double& high) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + a2_ * v3;
        const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        // Both states are advanced only after v1 and v2 have been worked out from the old ones.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        low = v2;
        high = x - k_ * v1 - v2;
    }

private:
    double k_ = 1.4142135623730951, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class WhiteNoise {
public:
    explicit WhiteNoise(uint32_t seed) : state_(seed * 2654435761u ^ 0x9E3779B9u) {
        // A xorshift generator stuck at zero would return zero bits for good.
        if (state_ == 0) state_ = 0x6D2B79F5u;
    }
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Takes 24 bits, which a float holds exactly, and maps them to -1 up to just below 1;
        // 8388608 is half their range and gives 0.
        return static_cast<float>((state_ >> 8) & 0xFFFFFFu) / 8388608.0f - 1.0f;
    }

private:
    uint32_t state_;
};

class MetallicNoise {
public:
    // Brings the seed into 1 to 32767, since a shift register of all zeros would stay at zero.
    explicit MetallicNoise(uint32_t seed) : state_(static_cast<uint16_t>(seed % 32767u + 1u)) {}
    float Next() {
        const uint16_t feedback = (state_ ^ (state_ >> 6)) & 1u;
        state_ = static_cast<uint16_t>((state_ >> 1) | (feedback << 14));
        return (state_ & 1u) ? 0.8f : -0.8f;
    }

private:
    uint16_t state_;
};

// One pass of one voice, without its repeats and unison copies.
void AddOne(const Voice& v, double frequency, double gate, float gain, double startPhase,
            uint32_t seed, std::span<float> out, size_t offset) {
    // The offset must be ruled out first, or the unsigned subtraction below would wrap round to a
    // huge count.
    if (offset >= out.size() || gain == 0.0f) return;
    const Envelope& env = v.envelope;
    const size_t length = static_cast<size_t>(std::ceil((gate + env.release) * kRate));
    // A voice running past the buffer is cut there, so the caller's buffer decides how much of the
    // tail is kept.
    const size_t count = std::min(length, out.size() - offset);
    float* dst = out.data() + offset;

    // A voice with a steady pitch skips the exponential for each sample.
    const bool modulated = v.slide != 0.0f || v.deltaSlide != 0.0f || v.vibratoDepth != 0.0f ||
                           (!v.arpeggio.empty() && v.arpeggioInterval > 0.0f);
    const double fixedFrequency = std::clamp<double>(frequency, v.minFrequency, v.maxFrequency);
    // Resonance 0 gives the flat response of damping 1.414; the limit of 0.95 leaves about 0.071,
    // so damping stays above zero.
    const double lowDamping =
        1.4142135623730951 * (1.0 - std::clamp(v.lowPassResonance, 0.0f, 0.95f));
    const bool lowPass = v.lowPassCutoff > 0.0f;
    const bool highPass = v.highPassCutoff > 0.0f;
    Svf low, high;
    if (lowPass) low.Set(v.lowPassCutoff, lowDamping);
    if (highPass) high.Set(v.highPassCutoff, 1.4142135623730951);
    const double driveK = 1.0 + 9.0 * v.drive;
    // Scales the curve so that an input of 1 still comes out as 1, however strong the drive.
    const double driveNorm = v.drive > 0.0f ? 1.0 / std::tanh(driveK) : 1.0;
    const double crushLevels = v.crushBits > 0 ? std::ldexp(1.0, v.crushBits - 1) : 0.0;
    const double holdStep = v.crushRate > 0.0f ? v.crushRate / kRate : 0.0;
    // Starting at 1 makes the first sample be taken at once instead of holding silence.
    double holdClock = 1.0, held = 0.0;

    WhiteNoise white(seed);
    MetallicNoise metallic(seed);
    double noiseClock = 0.0;
    float noiseValue = v.waveform == Waveform::Metallic ? metallic.Next() : white.Next();
    double phase = startPhase;

    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = fixedFrequency;
        if (modulated) {
            // Slide is in semitones per second and deltaSlide is its change per second. With 12
            // and -12, the pitch after one second is 12 - 6 = 6 semitones up. Working from t
            // avoids a build-up of rounding errors.
            double semis = v.slide * t + 0.5 * v.deltaSlide * t * t;
            if (!v.arpeggio.empty() && v.arpeggioInterval > 0.0f) {
                // With three offsets 0.1 s apart, t = 0.35 gives step 3: looping goes back to
                // entry 0, otherwise entry 2 is held.
                size_t step = static_cast<size_t>(t / v.arpeggioInterval);
                step = v.arpeggioLoop ? step % v.arpeggio.size()
                                      : std::min(step, v.arpeggio.size() - 1);
                semis += v.arpeggio[step];
            }
            if (v.vibratoDepth != 0.0f && t >= v.vibratoDelay)
                semis +=
                    v.vibratoDepth * std::sin(2.0 * kPi * v.vibratoRate * (t - v.vibratoDelay));
            f = std::clamp(frequency * std::exp2(semis / 12.0), static_cast<double>(v.minFrequency),
                           static_cast<double>(v.maxFrequency));
        }
        const double dt = f / kRate;

        double y = 0.0;
        switch (v.waveform) {
            case Waveform::Sine:
                y = std::sin(2.0 * kPi * phase);
                break;
            case Waveform::Square: {
                const double duty = std::clamp(v.duty + v.dutySweep * t, 0.05, 0.95);
                // The wave rises at phase 0 and falls at `duty`, so each edge gets its own
                // correction, of opposite sign. The shifted phase puts the falling edge at 0,
                // where PolyBlep expects it.
                y = (phase < duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                    PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            }
            case Waveform::Triangle: {
                // The quarter shift starts the triangle at 0 and rising, like the sine: phase 0
                // gives 0, phase 0.25 gives 1.
                const double p = std::fmod(phase + 0.25, 1.0);
                y = 1.0 - 4.0 * std::abs(p - 0.5);
                break;
            }
            case Waveform::Saw:
                y = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Waveform::Noise:
            case Waveform::Metallic: {
                noiseClock += dt * (v.waveform == Waveform::Noise ? kNoiseSteps : kMetallicSteps);
                // At high frequencies several steps can fall within one sample; all are drawn and
                // the last one is heard.
                while (noiseClock >= 1.0) {
                    noiseClock -= 1.0;
                    noiseValue = v.waveform == Waveform::Noise ? white.Next() : metallic.Next();
                }
                y = noiseValue;
                break;
            }
        }
        phase += dt;
        // PolyBlep and the waveforms need the phase within 0 to 1.
        if (phase >= 1.0) phase -= std::floor(phase);

        if ((lowPass && v.lowPassSweep != 0.0f) || (highPass && v.highPassSweep != 0.0f)) {
            if (i % kFilterStride == 0) {
                if (lowPass) low.Set(v.lowPassCutoff * std::exp2(v.lowPassSweep * t), lowDamping);
                if (highPass)
                    high.Set(v.highPassCutoff * std::exp2(v.highPassSweep * t), 1.4142135623730951);
            }
        }
        double lo = 0.0, hi = 0.0;
        if (lowPass) {
            low.Process(y, lo, hi);
            y = lo;
        }
        if (highPass) {
            high.Process(y, lo, hi);
            y = hi;
        }
        // The envelope comes before the drive, so the distortion eases off as the note fades.
        y *= env.Level(t, gate);
        if (v.drive > 0.0f) y = std::tanh(driveK * y) * driveNorm;
        if (holdStep > 0.0) {
            holdClock += holdStep;
            if (holdClock >= 1.0) {
                holdClock -= std::floor(holdClock);
                held = y;
            }
            y = held;
        }
        // Rounds to the nearest level: 8 bits give 128 levels each side of zero, so 0.3 becomes 38
        // / 128, about 0.297.
        if (crushLevels > 0.0) y = std::floor(y * crushLevels + 0.5) / crushLevels;
        dst[i] += static_cast<float>(y * v.volume * gain);
    }
}

}  // namespace

// While the gate is open the level follows attack, decay and sustain; afterwards it falls from
// whatever level was reached. With attack 0.1 and gate 0.05 the release starts at 0.5, so a short
// note ends without a jump. An attack or decay of zero is passed over and not divided by.
float Envelope::Level(double t, double gate) const {
    auto held = [this](double at) -> float {
        if (at < attack) return static_cast<float>(at / attack);
        at -= attack;
        if (at < decay) return Quadratic(1.0f, sustain, at / decay);
        return sustain;
    };
    if (t < gate) return held(t);
    if (release <= 0.0f) return 0.0f;
    const double x = (t - gate) / release;
    if (x >= 1.0) return 0.0f;
    return Quadratic(held(gate), 0.0f, x);
}

namespace synth {

// Key 69 is 440 Hz and 12 keys make an octave, so 81 gives 880.
float NoteFrequency(int midi) { return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0)); }

// Must agree with where AddVoice puts its last repeat, as callers size their buffers by it.
double VoiceLength(const Voice& voice, double gateSeconds) {
    return static_cast<double>(voice.delay) +
           static_cast<double>(voice.repeatCount) * voice.repeatInterval + gateSeconds +
           voice.envelope.release;
}

void AddVoice(const Voice& voice, float frequency, double gateSeconds, float gain,
              std::span<float> out, size_t offset) {
    const int copies = std::max(1, voice.unisonVoices);
    // Copies with different phases add up in power rather than amplitude, so four copies get half
    // the gain each.
    const float copyGain = gain / std::sqrt(static_cast<float>(copies));
    float repeatGain = 1.0f;
    // repeatCount counts the extra passes: 2 plays the voice three times, at gains 1, 0.5 and 0.25
    // when repeatGain is 0.5.
    for (int r = 0; r <= voice.repeatCount; ++r) {
        const double start = voice.delay + static_cast<double>(r) * voice.repeatInterval;
        const size_t at = offset + static_cast<size_t>(std::llround(start * kRate));
        for (int c = 0; c < copies; ++c) {
            // Spreads the copies evenly from -detune to +detune: three copies at 10 give -10, 0
            // and 10 cents. A single copy would divide by zero, so it stays at 0.
            const double cents =
                copies > 1 ? voice.unisonDetune * (2.0 * c / (copies - 1) - 1.0) : 0.0;
            // Each copy has its own start phase and seed; with equal ones, undetuned copies would
            // be identical and merely louder.
            AddOne(voice, frequency * std::exp2(cents / 1200.0), gateSeconds, copyGain * repeatGain,
                   static_cast<double>(c) / copies, voice.seed + static_cast<uint32_t>(c), out, at);
        }
        repeatGain *= voice.repeatGain;
    }
}

// Leaves levels up to 0.8 untouched and bends the rest towards 0.99; an input of 1 comes out near
// 0.949. The curve has slope 1 at the knee, so it joins the straight part without a kink.
float SoftLimit(float x) {
    constexpr float knee = 0.8f;
    constexpr float room = 0.19f;
    const float a = std::abs(x);
    if (a <= knee) return x;
    const float bent = knee + room * std::tanh((a - knee) / room);
    return x < 0.0f ? -bent : bent;
}

void SoftLimit(std::span<float> samples) {
    for (float& s : samples) s = SoftLimit(s);
}

}  // namespace synth

}  // namespace engine

/*
 * Checks the samples that RenderSound makes from a SoundDef, along with the envelope and limiter
 * maths. The tests start from Plain, adjust one or two voice settings, wrap the voice with One and
 * measure the resulting clip. Since a waveform is awkward to compare directly, the helpers reduce
 * it to a number: a hash for identity, sign changes for pitch and RMS for loudness. Frame numbers
 * in the tests assume 44100 frames a second.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundFile.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

uint64_t Hash(const AudioClip& clip) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t s : clip.samples()) {
        // The cast keeps a negative sample to its 16 bits; without it, sign extension would set
        // the upper 48 bits of the hash input as well. The pinned hash below depends on this and
        // on both constants.
        h ^= static_cast<uint16_t>(s);
        h *= 1099511628211ull;
    }
    return h;
}

Voice Plain(Waveform waveform, float frequency) {
    Voice v;
    v.waveform = waveform;
    v.frequency = frequency;
    // In order: attack, decay, sustain level, sustain time, release. The times add up to 0.18 s,
    // which the length test relies on.
    v.envelope = {0.01f, 0.02f, 0.5f, 0.1f, 0.05f};
    return v;
}

SoundDef One(const Voice& voice) {
    SoundDef sound;
    sound.layers.push_back(voice);
    return sound;
}

// Sign changes over a window, which is twice the frequency times the window's length.
int Crossings(const AudioClip& clip, size_t from, size_t to) {
    int count = 0;
    // Each sample is compared with the one before, hence the start at from + 1. Zero counts as
    // positive, so touching zero from above is no crossing.
    for (size_t i = from + 1; i < to; ++i)
        if ((clip.samples()[i - 1] < 0) != (clip.samples()[i] < 0)) ++count;
    return count;
}

// Averaging over the frames makes clips of different lengths comparable; the clip must not be
// empty.
double Rms(const AudioClip& clip) {
    double sum = 0.0;
    for (size_t i = 0; i < clip.frameCount(); ++i) sum += clip.Sample(i) * clip.Sample(i);
    return std::sqrt(sum / static_cast<double>(clip.frameCount()));
}

TEST(Synth, SameParametersGiveTheSameSamplesBitForBit) {
    Voice square = Plain(Waveform::Square, 330.0f);
    square.duty = 0.3f;
    square.crushBits = 6;
    Voice noise = Plain(Waveform::Noise, 900.0f);
    noise.seed = 7;
    noise.delay = 0.03f;
    SoundDef sound;
    sound.layers = {square, noise};
    sound.volume = 0.8f;

    const AudioClip a = RenderSound(sound, "a");
    const AudioClip b = RenderSound(sound, "b");
    EXPECT_EQ(Hash(a), Hash(b));
    // Only arithmetic and the game's own generators feed this clip, so its hash is fixed for good;
    // a change here means every shipped sound changed too.
    EXPECT_EQ(Hash(a), 0xd7451a94c77a25e5ull);

    // Only the noise layer's seed changes, so a different hash shows that the seed reaches the
    // generator.
    sound.layers[1].seed = 8;
    EXPECT_NE(Hash(RenderSound(sound, "c")), Hash(a));
}

TEST(Synth, LengthIsDelayRepeatsEnvelopeAndRelease) {
    struct Case {
        float delay;
        int repeats;
        float interval;
        double seconds;
    };
    // The repeats come on top of the first play: with 3 at 0.1 s apart the last starts at 0.3 s
    // and ends at 0.3 + 0.18 = 0.48 s.
    const Case cases[] = {{0.0f, 0, 0.0f, 0.18}, {0.05f, 0, 0.0f, 0.23}, {0.0f, 3, 0.1f, 0.48}};
    for (const Case& c : cases) {
        Voice v = Plain(Waveform::Triangle, 440.0f);
        v.delay = c.delay;
        v.repeatCount = c.repeats;
        v.repeatInterval = c.interval;
        const AudioClip clip = RenderSound(One(v), "len");
        EXPECT_EQ(clip.frameCount(), static_cast<size_t>(std::llround(c.seconds * 44100)))
            << "delay " << c.delay << " repeats " << c.repeats;
        EXPECT_NEAR(clip.duration(), c.seconds, 1e-4);
    }
}

TEST(Synth, EnvelopeStartsAndEndsInSilence) {
    const Envelope env{0.02f, 0.05f, 0.4f, 0.1f, 0.2f};
    // The gate closes after attack, decay and sustain time, here at 0.17 s, and the release then
    // runs until 0.37 s.
    const double gate = env.Gate();
    EXPECT_EQ(env.Level(0.0, gate), 0.0f);
    EXPECT_FLOAT_EQ(env.Level(0.01, gate), 0.5f);
    EXPECT_FLOAT_EQ(env.Level(0.02, gate), 1.0f);
    EXPECT_FLOAT_EQ(env.Level(0.07, gate), 0.4f);
    EXPECT_FLOAT_EQ(env.Level(gate, gate), 0.4f);
    EXPECT_NEAR(env.Level(gate + 0.2, gate), 0.0f, 1e-6f);
    EXPECT_EQ(env.Level(gate + 5.0, gate), 0.0f);
    // A gate closing during the attack releases from the level reached, not from the top.
    EXPECT_LT(env.Level(0.011, 0.01), 0.5f);

    Voice v = Plain(Waveform::Saw, 220.0f);
    v.envelope = env;
    const AudioClip clip = RenderSound(One(v), "env");
    EXPECT_EQ(clip.samples().front(), 0);
    // The last frame lies one frame before the release ends, so it is only close to zero.
    EXPECT_LE(std::abs(clip.Sample(clip.frameCount() - 1)), 1e-3f);
    float loudest = 0.0f;
    for (size_t i = 0; i < clip.frameCount(); ++i)
        loudest = std::max(loudest, std::abs(clip.Sample(i)));
    // Guards against a silent clip, which would pass both checks above.
    EXPECT_GT(loudest, 0.5f);
}

TEST(Synth, ArpeggioAndSlideMovePitch) {
    Voice v = Plain(Waveform::Square, 441.0f);
    v.envelope = {0.0f, 0.0f, 1.0f, 0.4f, 0.0f};
    v.arpeggio = {0.0f, 12.0f};
    v.arpeggioInterval = 0.2f;
    const AudioClip arp = RenderSound(One(v), "arp");
    const int low = Crossings(arp, 0, 8820);       // 0.2 s at 441 Hz: 88 periods
    const int high = Crossings(arp, 8820, 17640);  // an octave up
    // 88.2 periods with two sign changes each give about 176; the octave doubles that.
    EXPECT_NEAR(low, 176, 2);
    EXPECT_NEAR(high, 352, 2);

    Voice slide = Plain(Waveform::Sine, 400.0f);
    slide.envelope = {0.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    slide.slide = 12.0f;  // one octave per second
    const AudioClip rising = RenderSound(One(slide), "slide");
    // Pitch climbs from 400 to 800 Hz over the second. The first tenth holds about 83 crossings
    // and the last about 155, well past the factor of 1.5.
    EXPECT_GT(Crossings(rising, 39690, 44100), Crossings(rising, 0, 4410) * 3 / 2);
}

TEST(Synth, LowPassTakesTheTopOffAndHighPassTheBottom) {
    Voice bright = Plain(Waveform::Noise, 2000.0f);
    bright.envelope = {0.0f, 0.0f, 1.0f, 0.5f, 0.0f};
    const double open = Rms(RenderSound(One(bright), "open"));
    // The copy keeps the seed and envelope, so the filter is the only difference between the two
    // clips.
    Voice dark = bright;
    dark.lowPassCutoff = 200.0f;
    EXPECT_LT(Rms(RenderSound(One(dark), "dark")), open * 0.3);

    Voice hum = Plain(Waveform::Sine, 80.0f);
    hum.envelope = bright.envelope;
    const double full = Rms(RenderSound(One(hum), "hum"));
    hum.highPassCutoff = 2000.0f;
    EXPECT_LT(Rms(RenderSound(One(hum), "thin")), full * 0.05);
}

TEST(Synth, SoftLimitBendsOnlyAboveTheKneeAndNeverReachesFullScale) {
    EXPECT_EQ(synth::SoftLimit(0.5f), 0.5f);
    EXPECT_EQ(synth::SoftLimit(-0.8f), -0.8f);
    float last = 0.0f;
    for (float x = 0.0f; x < 20.0f; x += 0.01f) {
        const float y = synth::SoftLimit(x);
        EXPECT_LE(y, 0.99f);
        // Equality is allowed because the curve flattens and neighbouring inputs can give the same
        // float.
        EXPECT_GE(y, last);
        EXPECT_FLOAT_EQ(synth::SoftLimit(-x), -y);
        last = y;
    }
}

TEST(Synth, LoopingSoundWrapsItsReleaseOntoItsStart) {
    Voice v = Plain(Waveform::Triangle, 300.0f);
    v.envelope = {0.05f, 0.0f, 1.0f, 0.45f, 0.05f};
    SoundDef sound = One(v);
    const AudioClip once = RenderSound(sound, "once");
    sound.loop = true;
    const AudioClip loop = RenderSound(sound, "loop");
    EXPECT_EQ(once.frameCount(), static_cast<size_t>(0.55 * 44100));
    // The loop drops the 0.05 s release from its length, giving 22050 frames against 24255.
    EXPECT_EQ(loop.frameCount(), static_cast<size_t>(0.5 * 44100));
    // The start of the loop carries the release of its end instead of an attack out of silence.
    EXPECT_EQ(once.samples().front(), 0);
    // Ten frames into a 2205-frame attack the level is below 0.005, so a sample this loud has to
    // come from the wrapped release.
    EXPECT_GT(std::abs(loop.Sample(10)), 0.1f);
}

}  // namespace
}  // namespace engine

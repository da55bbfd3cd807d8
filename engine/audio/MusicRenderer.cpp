#include "engine/audio/MusicRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace engine {

namespace {

// Seconds of the loop's end that run through an effect before the kept pass, so that the tail the
// end leaves in the effect is already sounding when the loop begins again. Long enough for the
// longest reverb and echo the loader allows to fall below hearing.
constexpr double kWarmUpSeconds = 8.0;

template <class Process>
void RunLooped(size_t loop, Process&& process) {
    const size_t warm = std::min(loop, static_cast<size_t>(kWarmUpSeconds * synth::kSampleRate));
    for (size_t i = loop - warm; i < loop; ++i) process(i, false);
    for (size_t i = 0; i < loop; ++i) process(i, true);
}

// A feedback delay whose repeats lose their top end, like a tape echo.
template <class Send>
void ApplyEcho(const EchoSettings& echo, double tempo, Send& in, std::vector<float>& out) {
    const size_t delay = std::max<size_t>(
        1, static_cast<size_t>(std::llround(echo.beats * 60.0 / tempo * synth::kSampleRate)));
    std::vector<float> line(delay, 0.0f);
    const float keep = echo.damping;
    float tone = 0.0f;
    size_t at = 0;
    RunLooped(out.size(), [&](size_t i, bool kept) {
        const float repeat = line[at];
        tone = repeat + keep * (tone - repeat);
        line[at] = in.At(i) + echo.feedback * tone;
        if (++at == delay) at = 0;
        if (kept) out[i] += repeat * echo.level;
    });
}

// A small room: parallel damped combs feeding a chain of all-pass filters. The delay lengths are
// mutually prime so their echoes do not pile up on one beat.
class Reverb {
public:
    explicit Reverb(const ReverbSettings& settings)
        : feedback_(0.70f + 0.28f * settings.size), damping_(settings.damping) {
        static constexpr std::array<size_t, 6> kCombs = {1123, 1277, 1361, 1451, 1543, 1627};
        static constexpr std::array<size_t, 3> kAllPasses = {557, 443, 229};
        for (size_t i = 0; i < kCombs.size(); ++i) combs_[i].line.assign(kCombs[i], 0.0f);
        for (size_t i = 0; i < kAllPasses.size(); ++i)
            allPasses_[i].line.assign(kAllPasses[i], 0.0f);
    }

    float Process(float x) {
        float sum = 0.0f;
        for (Comb& c : combs_) {
            const float y = c.line[c.at];
            c.tone = y + damping_ * (c.tone - y);
            c.line[c.at] = x + feedback_ * c.tone;
            if (++c.at == c.line.size()) c.at = 0;
            sum += y;
        }
        float y = sum * (1.0f / combs_.size());
        for (AllPass& a : allPasses_) {
            const float delayed = a.line[a.at];
            const float fed = y + 0.5f * delayed;
            a.line[a.at] = fed;
            if (++a.at == a.line.size()) a.at = 0;
            y = delayed - 0.5f * fed;
        }
        return y;
    }

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float tone = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    std::array<Comb, 6> combs_;
    std::array<AllPass, 3> allPasses_;
    float feedback_;
    float damping_;
};

template <class Send>
void ApplyReverb(const ReverbSettings& settings, Send& in, std::vector<float>& out) {
    Reverb reverb(settings);
    RunLooped(out.size(), [&](size_t i, bool kept) {
        const float y = reverb.Process(in.At(i));
        if (kept) out[i] += y * settings.level;
    });
}

// A note as the track plays it: its rendered samples, where it begins and its level on each bus.
struct PlacedNote {
    const std::vector<float>* samples;
    size_t start;
    float dry;
    float echo;
    float reverb;
};

// What a send bus holds, made a block at a time as its effect reads it rather than kept the
// whole track long: three track-long buses were what a first run's peak memory was made of. Each
// sample is summed as a whole bus would sum it (the notes in the track's order, then what sounds
// a loop later, folded back), so the effects hear exactly the same input.
class SendBus {
public:
    SendBus(const std::vector<PlacedNote>& notes, float PlacedNote::*level, size_t loop,
            size_t rendered)
        : notes_(notes), level_(level), loop_(loop), rendered_(rendered) {}

    float At(size_t i) {
        if (i < first_ || i >= first_ + block_.size()) Fill(i - i % kBlock);
        return block_[i - first_];
    }

private:
    static constexpr size_t kBlock = 4096;

    void Fill(size_t first) {
        first_ = first;
        block_.assign(std::min(kBlock, loop_ - first), 0.0f);
        Mix(first, block_);
        for (size_t fold = first + loop_; fold < rendered_; fold += loop_) {
            folded_.assign(block_.size(), 0.0f);
            Mix(fold, folded_);
            for (size_t j = 0; j < block_.size(); ++j) block_[j] += folded_[j];
        }
    }

    // Adds the notes that sound over [from, from + out.size()) of the unfolded track.
    void Mix(size_t from, std::vector<float>& out) const {
        const size_t to = from + out.size();
        for (const PlacedNote& note : notes_) {
            const float gain = note.*level_;
            const size_t length = note.samples->size();
            if (gain == 0.0f || note.start >= to || note.start + length <= from) continue;
            const size_t begin = std::max(from, note.start);
            const size_t end = std::min(to, note.start + length);
            const float* src = note.samples->data() + (begin - note.start);
            float* dst = out.data() + (begin - from);
            for (size_t j = 0; j < end - begin; ++j) dst[j] += src[j] * gain;
        }
    }

    const std::vector<PlacedNote>& notes_;
    float PlacedNote::*level_;
    size_t loop_;
    size_t rendered_;
    size_t first_ = 0;
    std::vector<float> block_;
    std::vector<float> folded_;
};

void Fold(std::vector<float>& bus, size_t loop) {
    for (size_t i = loop; i < bus.size(); ++i) bus[i % loop] += bus[i];
    bus.resize(loop);
}

}  // namespace

AudioClip RenderMusic(const MusicDef& music, std::string name) {
    const size_t loop = static_cast<size_t>(music.loopSamples());
    if (loop == 0) return AudioClip(std::move(name), {});
    const double stepSamples = music.samplesPerStep();
    auto stepStart = [&](int64_t step) {
        const double swing = (step % 2 == 1) ? music.swing * stepSamples : 0.0;
        return static_cast<size_t>(std::llround(static_cast<double>(step) * stepSamples + swing));
    };
    auto gateOf = [&](const MusicInstrument& instrument, const MusicNote& note) {
        return instrument.oneShot
                   ? instrument.voice.envelope.Gate()
                   : note.length * stepSamples / synth::kSampleRate * instrument.gate;
    };

    size_t tail = 0;
    bool echo = false, reverb = false;
    for (const MusicChannel& channel : music.channels) {
        const MusicInstrument& instrument = music.instruments[channel.instrument];
        for (const MusicNote& note : channel.notes) {
            const size_t end = stepStart(note.step) +
                               static_cast<size_t>(std::ceil(
                                   synth::VoiceLength(instrument.voice, gateOf(instrument, note)) *
                                   synth::kSampleRate)) +
                               1;
            tail = std::max(tail, end);
        }
        echo = echo || (channel.echoSend > 0.0f && music.echo.level > 0.0f);
        reverb = reverb || (channel.reverbSend > 0.0f && music.reverb.level > 0.0f);
    }
    const size_t rendered = std::max(loop, tail);
    // Music repeats itself: the same instrument plays the same pitch for the same length again and
    // again. Each distinct note is rendered once at unit gain and then mixed in wherever it
    // sounds; the synthesizer is linear in its gain, so this is exact up to float rounding.
    struct NoteKey {
        int instrument;
        float frequency;
        int length;
        auto operator<=>(const NoteKey&) const = default;
    };
    std::map<NoteKey, std::vector<float>> noteCache;
    std::vector<PlacedNote> placed;
    for (const MusicChannel& channel : music.channels) {
        if (channel.notes.empty() || channel.volume == 0.0f) continue;
        const MusicInstrument& instrument = music.instruments[channel.instrument];
        const float toEcho = echo ? channel.echoSend : 0.0f;
        const float toReverb = reverb ? channel.reverbSend : 0.0f;
        for (const MusicNote& note : channel.notes) {
            const NoteKey key{channel.instrument, note.frequency,
                              instrument.oneShot ? 0 : note.length};
            auto found = noteCache.find(key);
            if (found == noteCache.end()) {
                const double gate = gateOf(instrument, note);
                std::vector<float> samples(
                    static_cast<size_t>(std::ceil(synth::VoiceLength(instrument.voice, gate) *
                                                  synth::kSampleRate)) +
                        1,
                    0.0f);
                synth::AddVoice(instrument.voice, note.frequency, gate, 1.0f, samples, 0);
                found = noteCache.emplace(key, std::move(samples)).first;
            }
            const float gain = channel.volume * note.velocity;
            placed.push_back({&found->second, stepStart(note.step), gain,
                              toEcho > 0.0f ? gain * toEcho : 0.0f,
                              toReverb > 0.0f ? gain * toReverb : 0.0f});
        }
    }
    // The dry bus is the track itself; the sends are made as their effects read them.
    std::vector<float> dry(rendered, 0.0f);
    for (const PlacedNote& note : placed) {
        float* dst = dry.data() + note.start;
        const std::vector<float>& samples = *note.samples;
        for (size_t i = 0; i < samples.size(); ++i) dst[i] += samples[i] * note.dry;
    }
    Fold(dry, loop);
    if (echo) {
        SendBus send(placed, &PlacedNote::echo, loop, rendered);
        ApplyEcho(music.echo, music.tempo, send, dry);
    }
    if (reverb) {
        SendBus send(placed, &PlacedNote::reverb, loop, rendered);
        ApplyReverb(music.reverb, send, dry);
    }
    for (float& s : dry) s = synth::SoftLimit(s * music.volume);
    return AudioClip::FromFloat(std::move(name), dry);
}

}  // namespace engine

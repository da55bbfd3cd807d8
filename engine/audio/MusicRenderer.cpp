#include "engine/audio/MusicRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// A feedback delay whose repeats lose their top end, like a tape echo.
void ApplyEcho(const EchoSettings& echo, double tempo, const std::vector<float>& in,
               std::vector<float>& out) {
    const size_t delay = std::max<size_t>(
        1, static_cast<size_t>(std::llround(echo.beats * 60.0 / tempo * synth::kSampleRate)));
    std::vector<float> line(delay, 0.0f);
    const float keep = echo.damping;
    float tone = 0.0f;
    size_t at = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < in.size(); ++i) {
            const float repeat = line[at];
            tone = repeat + keep * (tone - repeat);
            line[at] = in[i] + echo.feedback * tone;
            if (++at == delay) at = 0;
            if (pass == 1) out[i] += repeat * echo.level;
        }
    }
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

void ApplyReverb(const ReverbSettings& settings, const std::vector<float>& in,
                 std::vector<float>& out) {
    Reverb reverb(settings);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < in.size(); ++i) {
            const float y = reverb.Process(in[i]);
            if (pass == 1) out[i] += y * settings.level;
        }
    }
}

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
        return instrument.oneShot ? instrument.voice.envelope.Gate()
                                  : note.length * stepSamples / synth::kSampleRate * instrument.gate;
    };

    size_t tail = 0;
    bool echo = false, reverb = false;
    for (const MusicChannel& channel : music.channels) {
        const MusicInstrument& instrument = music.instruments[channel.instrument];
        for (const MusicNote& note : channel.notes) {
            const size_t end =
                stepStart(note.step) +
                static_cast<size_t>(std::ceil(
                    synth::VoiceLength(instrument.voice, gateOf(instrument, note)) *
                    synth::kSampleRate)) + 1;
            tail = std::max(tail, end);
        }
        echo = echo || (channel.echoSend > 0.0f && music.echo.level > 0.0f);
        reverb = reverb || (channel.reverbSend > 0.0f && music.reverb.level > 0.0f);
    }
    const size_t rendered = std::max(loop, tail);
    std::vector<float> dry(rendered, 0.0f);
    std::vector<float> echoSend(echo ? rendered : 0, 0.0f);
    std::vector<float> reverbSend(reverb ? rendered : 0, 0.0f);
    // Each channel renders alone first so that its sends take the same signal as its dry part.
    std::vector<float> channelBus(rendered, 0.0f);
    for (const MusicChannel& channel : music.channels) {
        if (channel.notes.empty() || channel.volume == 0.0f) continue;
        std::fill(channelBus.begin(), channelBus.end(), 0.0f);
        const MusicInstrument& instrument = music.instruments[channel.instrument];
        for (const MusicNote& note : channel.notes)
            synth::AddVoice(instrument.voice, note.frequency, gateOf(instrument, note),
                            channel.volume * note.velocity, channelBus, stepStart(note.step));
        for (size_t i = 0; i < rendered; ++i) {
            const float x = channelBus[i];
            dry[i] += x;
            if (echo) echoSend[i] += x * channel.echoSend;
            if (reverb) reverbSend[i] += x * channel.reverbSend;
        }
    }
    Fold(dry, loop);
    if (echo) {
        Fold(echoSend, loop);
        ApplyEcho(music.echo, music.tempo, echoSend, dry);
    }
    if (reverb) {
        Fold(reverbSend, loop);
        ApplyReverb(music.reverb, reverbSend, dry);
    }
    for (float& s : dry) s = synth::SoftLimit(s * music.volume);
    return AudioClip::FromFloat(std::move(name), dry);
}

}  // namespace engine

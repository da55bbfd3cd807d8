/*
 * Turns a music document into a MusicDef whose channels hold the timed notes of one loop.
 * ParseMusic reads the parts in order of dependence: tempo and bar size, instruments, channels
 * that name an instrument, patterns whose members are channel names, and last the order list,
 * which lays the patterns end to end. Local maps resolve the names to indices, so the result
 * refers to instruments by position. A fault in the document is thrown with its file and JSON
 * pointer, so a partly built track is never returned.
 */
#include "engine/audio/MusicFile.h"

#include "engine/audio/AudioDataError.h"
#include "engine/audio/JsonFields.h"
#include "engine/audio/NotePattern.h"
#include "engine/audio/SoundFile.h"

#include <cmath>
#include <map>

namespace engine {

namespace {

// Checked after each entry of the order list; the message there spells out 180, so the two must
// change together.
constexpr double kMaxSeconds = 180.0;

// The steps of one channel within one pattern, as written.
std::vector<NoteStep> ReadSteps(const JsonFields& fields, const nlohmann::json& value,
                                const std::string& pointer) {
    std::vector<NoteStep> steps;
    // ParseNotePattern's error does not carry the place in the document, so it is thrown again
    // through Fail with the pointer of the string at fault.
    auto parse = [&](const nlohmann::json& text, const std::string& where) {
        if (!text.is_string()) fields.Fail(where, "expected a string of notes");
        try {
            ParseNotePattern(text.get_ref<const std::string&>(), steps);
        } catch (const std::invalid_argument& e) {
            fields.Fail(where, e.what());
        }
    };
    // A long sequence may be split over several strings, which share one step list; the index in
    // the pointer tells which string is wrong.
    if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) parse(value[i], JsonPointerAppend(pointer, i));
    } else {
        parse(value, pointer);
    }
    if (steps.empty()) fields.Fail(pointer, "has no steps");
    return steps;
}

struct Pattern {
    // The pattern's full length, which may exceed a channel's own list: a shorter list repeats
    // until the pattern ends.
    int64_t steps = 0;
    // By channel index; empty where the pattern leaves the channel silent.
    std::vector<std::vector<NoteStep>> channels;
    // Kept for errors found while the order is laid out, when the pattern's own reader is gone.
    std::string pointer;
};

}  // namespace

// At tempo 120 with 4 steps per beat, a step lasts 60 / 480 = 0.125 s, times the sample rate. The
// result stays fractional; rounding it here would let later steps drift from the beat.
double MusicDef::samplesPerStep() const {
    return synth::kSampleRate * 60.0 / (tempo * stepsPerBeat);
}

// For 64 steps at 4 per beat and tempo 120: 16 beats, 8 seconds, then samples. The cast keeps the
// division from dropping part of a beat.
int64_t MusicDef::loopSamples() const {
    return std::llround(static_cast<double>(totalSteps) / stepsPerBeat * 60.0 / tempo *
                        synth::kSampleRate);
}

// Taken from the rounded sample count, so it is the length of the loop as rendered.
double MusicDef::loopSeconds() const {
    return static_cast<double>(loopSamples()) / synth::kSampleRate;
}

MusicDef ParseMusic(const nlohmann::json& document, const std::string& file) {
    JsonFields fields(file, document, "");
    CheckAudioVersion(fields);
    // The text is dropped, but it has to be read or Finish would refuse the field.
    fields.String("description", "");
    MusicDef music;
    music.tempo = fields.RequireNumber("tempo", 40.0f, 300.0f);
    music.stepsPerBeat = fields.Integer("stepsPerBeat", 4, 1, 16);
    music.beatsPerBar = fields.Integer("beatsPerBar", 4, 1, 16);
    music.swing = fields.Number("swing", 0.0f, 0.0f, 0.5f);
    music.volume = fields.Number("volume", 1.0f, 0.0f, 4.0f);
    // Naming the echo switches it on: level falls back to 1 here, while MusicDef's own default of
    // 0 leaves it silent. The reverb below works the same way.
    if (fields.Find("echo")) {
        JsonFields f = fields.Object("echo");
        music.echo.beats = f.RequireNumber("beats", 0.0625f, 4.0f);
        music.echo.feedback = f.Number("feedback", 0.35f, 0.0f, 0.9f);
        music.echo.level = f.Number("level", 1.0f, 0.0f, 1.0f);
        music.echo.damping = f.Number("damping", music.echo.damping, 0.0f, 1.0f);
        f.Finish();
    }
    if (fields.Find("reverb")) {
        JsonFields f = fields.Object("reverb");
        music.reverb.size = f.Number("size", music.reverb.size, 0.0f, 1.0f);
        music.reverb.damping = f.Number("damping", music.reverb.damping, 0.0f, 1.0f);
        music.reverb.level = f.Number("level", 1.0f, 0.0f, 1.0f);
        f.Finish();
    }

    std::map<std::string, int> instrumentIndex;
    {
        JsonFields instruments = fields.Object("instruments");
        const nlohmann::json& all = fields.Require("instruments");
        if (all.empty()) fields.Fail(fields.PointerTo("instruments"), "has no instruments");
        for (auto it = all.begin(); it != all.end(); ++it) {
            // The voice's members sit in the same object as oneShot and gate, so a single Finish
            // covers them all.
            JsonFields f = instruments.Object(it.key().c_str());
            MusicInstrument instrument;
            instrument.voice = ReadVoice(f, false);
            instrument.oneShot = f.Boolean("oneShot", false);
            instrument.gate = f.Number("gate", instrument.gate, 0.05f, 1.0f);
            f.Finish();
            instrumentIndex[it.key()] = static_cast<int>(music.instruments.size());
            music.instruments.push_back(std::move(instrument));
        }
    }

    std::map<std::string, int> channelIndex;
    std::vector<int> transpose;
    {
        const nlohmann::json& channels = fields.Require("channels");
        const std::string pointer = fields.PointerTo("channels");
        if (!channels.is_array() || channels.empty() || channels.size() > 32)
            fields.Fail(pointer, "expected a list of 1 to 32 channels");
        for (size_t i = 0; i < channels.size(); ++i) {
            JsonFields f(file, channels[i], JsonPointerAppend(pointer, i));
            MusicChannel channel;
            channel.name = f.RequireString("name");
            // Inside a pattern, channel names and "bars" are members of the same object, so a
            // channel of that name could not be told from the bar count.
            if (channel.name == "bars" || channelIndex.count(channel.name))
                f.Fail(f.PointerTo("name"), "the name '" + channel.name + "' is " +
                                                (channel.name == "bars" ? "reserved" : "taken"));
            const std::string instrument = f.RequireString("instrument");
            auto found = instrumentIndex.find(instrument);
            if (found == instrumentIndex.end())
                f.Fail(f.PointerTo("instrument"), "no instrument named '" + instrument + "'");
            channel.instrument = found->second;
            channel.volume = f.Number("volume", 1.0f, 0.0f, 1.0f);
            channel.echoSend = f.Number("echo", 0.0f, 0.0f, 1.0f);
            channel.reverbSend = f.Number("reverb", 0.0f, 0.0f, 1.0f);
            // Kept beside the channels, by the same index, because it is worked into each note's
            // frequency below and the result does not need it.
            transpose.push_back(f.Integer("transpose", 0, -48, 48));
            f.Finish();
            channelIndex[channel.name] = static_cast<int>(music.channels.size());
            music.channels.push_back(std::move(channel));
        }
    }

    std::map<std::string, Pattern> patterns;
    {
        JsonFields all = fields.Object("patterns");
        const nlohmann::json& value = fields.Require("patterns");
        if (value.empty()) fields.Fail(all.pointer(), "has no patterns");
        const int stepsPerBar = music.stepsPerBar();
        for (auto it = value.begin(); it != value.end(); ++it) {
            JsonFields f = all.Object(it.key().c_str());
            Pattern pattern;
            pattern.pointer = f.pointer();
            // One entry for each channel, so a channel the pattern does not mention has an empty
            // list and stays silent.
            pattern.channels.resize(music.channels.size());
            // The fallback 0 lies outside the allowed 1..256, so it can only mean that "bars" is
            // absent.
            const int bars = f.Integer("bars", 0, 1, 256);
            int64_t longest = 0;
            for (auto c = it->begin(); c != it->end(); ++c) {
                if (c.key() == "bars") continue;
                auto channel = channelIndex.find(c.key());
                const std::string where = f.PointerTo(c.key());
                if (channel == channelIndex.end())
                    f.Fail(where, "no channel named '" + c.key() + "'");
                // Marks the channel as read; without this, Finish would refuse it as an unknown
                // field.
                f.Find(c.key().c_str());
                pattern.channels[channel->second] = ReadSteps(f, *c, where);
                longest = std::max<int64_t>(longest, pattern.channels[channel->second].size());
            }
            f.Finish();
            // An explicit bar count wins; otherwise the longest channel sets the length. With 16
            // steps per bar, "bars" 2 gives 32 steps. "bars" without channels is a silent pattern.
            pattern.steps = bars > 0 ? static_cast<int64_t>(bars) * stepsPerBar : longest;
            if (pattern.steps == 0) f.Fail(f.pointer(), "has no channels and no \"bars\"");
            if (pattern.steps % stepsPerBar != 0)
                f.Fail(f.pointer(), "lasts " + std::to_string(pattern.steps) +
                                        " steps, which is not a whole number of " +
                                        std::to_string(stepsPerBar) + "-step bars");
            for (size_t c = 0; c < pattern.channels.size(); ++c) {
                const auto& steps = pattern.channels[c];
                // Lists must repeat a whole number of times: in a pattern of 32 steps, 8 steps
                // play four times, while 12 are refused. This also refuses a list longer than the
                // pattern.
                if (!steps.empty() && pattern.steps % static_cast<int64_t>(steps.size()) != 0)
                    f.Fail(f.PointerTo(music.channels[c].name),
                           "has " + std::to_string(steps.size()) +
                               " steps, which does not divide the pattern's " +
                               std::to_string(pattern.steps) + " steps");
            }
            patterns[it.key()] = std::move(pattern);
        }
    }

    const nlohmann::json& order = fields.Require("order");
    const std::string orderPointer = fields.PointerTo("order");
    if (!order.is_array() || order.empty() || order.size() > 1024)
        fields.Fail(orderPointer, "expected a list of 1 to 1024 pattern names");
    // The notes that sound on the previous step of each channel, which a tie extends.
    std::vector<std::vector<size_t>> sounding(music.channels.size());
    for (size_t o = 0; o < order.size(); ++o) {
        const std::string where = JsonPointerAppend(orderPointer, o);
        if (!order[o].is_string()) fields.Fail(where, "expected a pattern name");
        auto found = patterns.find(order[o].get<std::string>());
        if (found == patterns.end())
            fields.Fail(where, "no pattern named '" + order[o].get<std::string>() + "'");
        const Pattern& pattern = found->second;
        // Patterns are laid out in order and steps in ascending order, so each channel's notes end
        // up sorted by step. RenderMusic relies on this when it takes the first note as the start
        // of the channel's stretch.
        for (size_t c = 0; c < music.channels.size(); ++c) {
            MusicChannel& channel = music.channels[c];
            const MusicInstrument& instrument = music.instruments[channel.instrument];
            const auto& steps = pattern.channels[c];
            for (int64_t s = 0; s < pattern.steps; ++s) {
                const int64_t at = music.totalSteps + s;
                // Silence ends what was sounding, so a tie in a later pattern cannot reach back
                // across this one.
                if (steps.empty()) {
                    sounding[c].clear();
                    continue;
                }
                // The modulo repeats a short list: with 8 steps, step 10 of the pattern plays
                // entry 2.
                const NoteStep& step = steps[static_cast<size_t>(s) % steps.size()];
                if (step.kind == NoteStep::Kind::Rest) {
                    sounding[c].clear();
                } else if (step.kind == NoteStep::Kind::Tie) {
                    // sounding carries over between patterns, so a pattern may open with a tie if
                    // the one before it in the order ends on a note. The very first step of the
                    // track cannot be a tie, as nothing sounds yet.
                    if (sounding[c].empty())
                        fields.Fail(JsonPointerAppend(pattern.pointer, channel.name),
                                    "step " + std::to_string(s % steps.size() + 1) +
                                        " is a tie with no note before it");
                    // A tie lengthens every note of the chord: a note followed by two ties grows
                    // from length 1 to 3.
                    for (size_t n : sounding[c]) ++channel.notes[n].length;
                } else {
                    sounding[c].clear();
                    for (int k = 0; k < step.count; ++k) {
                        MusicNote note;
                        note.step = at;
                        note.velocity = step.velocity;
                        const float base = step.midi[k] == NoteStep::kInstrumentPitch
                                               ? instrument.voice.frequency
                                               : synth::NoteFrequency(step.midi[k]);
                        // Transposition counts semitones: 12 doubles the frequency and -12 halves
                        // it. It also shifts notes that use the instrument's own pitch.
                        note.frequency = static_cast<float>(base * std::exp2(transpose[c] / 12.0));
                        // Indices are stored rather than pointers, since push_back may move the
                        // notes.
                        sounding[c].push_back(channel.notes.size());
                        channel.notes.push_back(note);
                    }
                }
            }
        }
        music.totalSteps += pattern.steps;
        // Testing after each entry stops an overlong order early and names the entry that crosses
        // the limit; exactly 180 s is still accepted.
        if (music.loopSeconds() > kMaxSeconds)
            fields.Fail(where, "the track lasts longer than 180 s by here");
    }
    fields.Finish();
    return music;
}

MusicDef LoadMusic(const std::string& path) { return ParseMusic(ReadAudioJson(path), path); }

}  // namespace engine

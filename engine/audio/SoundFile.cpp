/*
 * Turns a JSON description of a sound effect into a checked SoundDef, and a SoundDef into a
 * finished clip. LoadSound reads the file and passes the document to ParseSound, which calls
 * ReadVoice for each layer, or once for a voice written at the top level, and then checks the
 * total length. RenderSound mixes the layers into a float buffer, folds a loop's tail back onto
 * its start, limits the peaks and builds the clip. SoundDuration serves both halves, so the length
 * that is checked is the length that is rendered.
 */
#include "engine/audio/SoundFile.h"

#include "engine/audio/AudioDataError.h"
#include "engine/audio/JsonFields.h"
#include "engine/audio/NotePattern.h"
#include "engine/platform/FileIO.h"
#include "engine/resource/ParseJson.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Bounds single time fields and also the whole sound, since fields that pass alone can add up to
// more: a delay of 20 s with a sustainTime of 15 s is refused.
constexpr float kMaxSeconds = 30.0f;

// Names must match exactly, capitals included. A new waveform needs a row in the table and a place
// in the message below.
Waveform ReadWaveform(JsonFields& fields) {
    const std::string name = fields.RequireString("waveform");
    static const std::pair<const char*, Waveform> kNames[] = {
        {"sine", Waveform::Sine}, {"square", Waveform::Square}, {"triangle", Waveform::Triangle},
        {"saw", Waveform::Saw},   {"noise", Waveform::Noise},   {"metallic", Waveform::Metallic}};
    for (const auto& [text, waveform] : kNames)
        if (name == text) return waveform;
    fields.Fail(fields.PointerTo("waveform"),
                "unknown waveform '" + name +
                    "' (expected sine, square, triangle, saw, noise or metallic)");
}

// Each field's current value is passed as its default, so an envelope changes only the members it
// names, and a missing one leaves them all as they were.
void ReadEnvelope(JsonFields& parent, Envelope& env) {
    if (!parent.Find("envelope")) return;
    JsonFields f = parent.Object("envelope");
    env.attack = f.Number("attack", env.attack, 0.0f, kMaxSeconds);
    env.decay = f.Number("decay", env.decay, 0.0f, kMaxSeconds);
    env.sustain = f.Number("sustain", env.sustain, 0.0f, 1.0f);
    env.sustainTime = f.Number("sustainTime", env.sustainTime, 0.0f, kMaxSeconds);
    env.release = f.Number("release", env.release, 0.0f, kMaxSeconds);
    f.Finish();
}

}  // namespace

Voice ReadVoice(JsonFields& fields, bool needsPitch) {
    Voice v;
    v.waveform = ReadWaveform(fields);
    const bool hasFrequency = fields.Has("frequency");
    const bool hasNote = fields.Has("note");
    if (hasFrequency && hasNote)
        fields.Fail(fields.PointerTo("note"), "give either \"frequency\" or \"note\", not both");
    if (hasNote) {
        const std::string note = fields.RequireString("note");
        // ParseNoteName knows nothing of the file, so its fault is reported again with the place
        // of the note. "A4" is MIDI 69 and gives 440 Hz.
        try {
            v.frequency = synth::NoteFrequency(ParseNoteName(note));
        } catch (const std::invalid_argument& e) {
            fields.Fail(fields.PointerTo("note"), e.what());
        }
    } else if (needsPitch || hasFrequency) {
        // When a pitch is needed and neither member is there, this call reports "frequency" as the
        // missing one.
        v.frequency = fields.RequireNumber("frequency", 1.0f, 20000.0f);
    } else {
        // Neither member is present in this branch, so the voice keeps its default frequency.
        fields.Find("frequency");
        fields.Find("note");
    }
    v.slide = fields.Number("slide", 0.0f, -5000.0f, 5000.0f);
    v.deltaSlide = fields.Number("deltaSlide", 0.0f, -50000.0f, 50000.0f);
    v.minFrequency = fields.Number("minFrequency", v.minFrequency, 1.0f, 20000.0f);
    v.maxFrequency = fields.Number("maxFrequency", v.maxFrequency, 1.0f, 20000.0f);
    // The check uses the final values, defaults included: a maxFrequency of 10 given alone clashes
    // with the default minimum of 20.
    if (v.minFrequency > v.maxFrequency)
        fields.Fail(fields.PointerTo("minFrequency"), "is above maxFrequency");
    v.duty = fields.Number("duty", v.duty, 0.05f, 0.95f);
    v.dutySweep = fields.Number("dutySweep", 0.0f, -10.0f, 10.0f);

    if (fields.Find("vibrato")) {
        JsonFields f = fields.Object("vibrato");
        v.vibratoDepth = f.RequireNumber("depth", 0.0f, 24.0f);
        v.vibratoRate = f.RequireNumber("rate", 0.0f, 60.0f);
        v.vibratoDelay = f.Number("delay", 0.0f, 0.0f, kMaxSeconds);
        f.Finish();
    }
    if (fields.Find("arpeggio")) {
        JsonFields f = fields.Object("arpeggio");
        const nlohmann::json& steps = f.Require("semitones");
        const std::string pointer = f.PointerTo("semitones");
        if (!steps.is_array() || steps.empty() || steps.size() > 64)
            f.Fail(pointer, "expected a list of 1 to 64 semitone offsets");
        for (size_t i = 0; i < steps.size(); ++i)
            v.arpeggio.push_back(
                f.CheckNumber(steps[i], JsonPointerAppend(pointer, i), -48.0f, 48.0f));
        v.arpeggioInterval = f.RequireNumber("interval", 0.001f, 10.0f);
        v.arpeggioLoop = f.Boolean("loop", false);
        f.Finish();
    }
    ReadEnvelope(fields, v.envelope);
    if (fields.Find("lowPass")) {
        JsonFields f = fields.Object("lowPass");
        // A cutoff of 0 means the filter is off, and the range here excludes it; a filter is
        // turned off by leaving out its whole object. The upper bound, 22050, is half the sample
        // rate.
        v.lowPassCutoff = f.RequireNumber("cutoff", 20.0f, 22050.0f);
        v.lowPassSweep = f.Number("sweep", 0.0f, -20.0f, 20.0f);
        v.lowPassResonance = f.Number("resonance", 0.0f, 0.0f, 0.95f);
        f.Finish();
    }
    if (fields.Find("highPass")) {
        JsonFields f = fields.Object("highPass");
        v.highPassCutoff = f.RequireNumber("cutoff", 20.0f, 22050.0f);
        v.highPassSweep = f.Number("sweep", 0.0f, -20.0f, 20.0f);
        f.Finish();
    }
    v.drive = fields.Number("drive", 0.0f, 0.0f, 1.0f);
    if (fields.Find("crush")) {
        JsonFields f = fields.Object("crush");
        v.crushBits = f.Integer("bits", 0, 1, 16);
        v.crushRate = f.Number("rate", 0.0f, 100.0f, 44100.0f);
        // Zero lies outside both ranges, so it can only mean that the member was left out. An
        // object with neither would change nothing and is refused.
        if (v.crushBits == 0 && v.crushRate == 0.0f)
            f.Fail(f.pointer(), "give \"bits\", \"rate\" or both");
        f.Finish();
    }
    v.volume = fields.Number("volume", 1.0f, 0.0f, 1.0f);
    v.delay = fields.Number("delay", 0.0f, 0.0f, kMaxSeconds);
    if (fields.Find("repeat")) {
        JsonFields f = fields.Object("repeat");
        v.repeatCount = f.Integer("count", 0, 1, 64);
        // The range starts at 1, so a count of 0 means the member is missing, and Require then
        // reports that. The count is of extra starts: 3 makes the voice sound four times.
        if (v.repeatCount == 0) f.Require("count");
        v.repeatInterval = f.RequireNumber("interval", 0.001f, 10.0f);
        v.repeatGain = f.Number("gain", 1.0f, 0.0f, 1.0f);
        f.Finish();
    }
    if (fields.Find("unison")) {
        JsonFields f = fields.Object("unison");
        // An empty "unison" object already gives two voices with a detune of 10 cents, while
        // leaving the object out keeps a single voice.
        v.unisonVoices = f.Integer("voices", 2, 1, 8);
        v.unisonDetune = f.Number("detune", 10.0f, 0.0f, 100.0f);
        f.Finish();
    }
    // The upper bound is the largest signed 32-bit value, so the cast to unsigned changes nothing.
    v.seed = static_cast<uint32_t>(fields.Integer("seed", 1, 0, 0x7FFFFFFF));
    return v;
}

nlohmann::json ReadAudioJson(const std::string& path) {
    FileRead read = ReadFile(path);
    if (!read.ok()) throw AudioDataError(path, "", read.error);
    try {
        return ParseJson(read.bytes, path);
    } catch (const DataError& e) {
        // The fault is thrown again as an AudioDataError with the same file, place and text, so
        // callers have one error type to handle for both reading and parsing.
        throw AudioDataError(e.file(), e.pointer(), e.fault());
    }
}

void CheckAudioVersion(JsonFields& fields) {
    const nlohmann::json& version = fields.Require("version");
    // The type is tested first because get would throw its own error on a string. A version
    // written as 1.0 is refused too, as it is not stored as an integer.
    if (!version.is_number_integer() || version.get<long long>() != 1)
        fields.Fail(fields.PointerTo("version"), "unsupported version (expected 1)");
}

SoundDef ParseSound(const nlohmann::json& document, const std::string& file) {
    JsonFields fields(file, document, "");
    CheckAudioVersion(fields);
    fields.String("description", "");
    SoundDef sound;
    sound.loop = fields.Boolean("loop", false);
    if (fields.Find("layers")) {
        // With one voice written at the top level, "volume" is that voice's own.
        sound.volume = fields.Number("volume", 1.0f, 0.0f, 1.0f);
        const nlohmann::json& layers = fields.Require("layers");
        const std::string pointer = fields.PointerTo("layers");
        if (!layers.is_array() || layers.empty() || layers.size() > 16)
            fields.Fail(pointer, "expected a list of 1 to 16 layers");
        for (size_t i = 0; i < layers.size(); ++i) {
            // Each layer has its own reader, so faults carry the layer's index and Finish covers
            // that layer alone.
            JsonFields layer(file, layers[i], JsonPointerAppend(pointer, i));
            sound.layers.push_back(ReadVoice(layer, true));
            layer.Finish();
        }
    } else {
        // The document itself is the voice here. sound.volume stays at 1, so the voice's volume is
        // not applied twice.
        sound.layers.push_back(ReadVoice(fields, true));
    }
    fields.Finish();
    if (SoundDuration(sound) > kMaxSeconds) fields.Fail("", "the sound lasts longer than 30 s");
    // A loop's length leaves out the release, so a looping envelope with only a release time is
    // refused, while the same one without loop passes.
    if (SoundDuration(sound) <= 0.0)
        fields.Fail("", "the sound has no length (give the envelope some time)");
    return sound;
}

SoundDef LoadSound(const std::string& path) { return ParseSound(ReadAudioJson(path), path); }

double SoundDuration(const SoundDef& sound) {
    double length = 0.0;
    for (const Voice& layer : sound.layers) {
        // A loop ends when the last gate closes; otherwise the release counts too. A looping layer
        // with delay 0.2, two repeats 0.5 apart and a gate of 0.3 lasts 0.2 + 1.0 + 0.3 = 1.5 s.
        // The longest layer decides.
        const double gate = layer.envelope.Gate();
        const double end = sound.loop
                               ? layer.delay + layer.repeatCount * layer.repeatInterval + gate
                               : synth::VoiceLength(layer, gate);
        length = std::max(length, end);
    }
    return length;
}

AudioClip RenderSound(const SoundDef& sound, std::string name) {
    const size_t length =
        static_cast<size_t>(std::llround(SoundDuration(sound) * synth::kSampleRate));
    // AddVoice clips at the end of its buffer, so a loop is rendered into one long enough for
    // every layer's release; otherwise there would be no tail to fold back. Rounding up and adding
    // one leaves room for the last partial sample.
    size_t rendered = length;
    if (sound.loop) {
        for (const Voice& layer : sound.layers)
            rendered = std::max(
                rendered,
                static_cast<size_t>(std::ceil(synth::VoiceLength(layer, layer.envelope.Gate()) *
                                              synth::kSampleRate)) +
                    1);
    }
    std::vector<float> samples(rendered, 0.0f);
    for (const Voice& layer : sound.layers)
        synth::AddVoice(layer, layer.frequency, layer.envelope.Gate(), sound.volume, samples, 0);
    if (sound.loop && length > 0) {
        // The tail is added to the start, and the remainder lets it go round more than once: with
        // a length of 1000, sample 2300 lands on 300. The length test above keeps the remainder
        // from dividing by zero.
        for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    }
    // The tail is cut off only after it has been folded in. Limiting comes last because summed
    // layers and the folded tail can exceed full scale.
    samples.resize(length);
    synth::SoftLimit(samples);
    return AudioClip::FromFloat(std::move(name), samples);
}

}  // namespace engine

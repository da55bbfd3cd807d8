#pragma once

#include "engine/audio/Synth.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct MusicInstrument {
    Voice voice;
    // A one-shot instrument (a drum) plays its own envelope whatever the note's length; others hold
    // the gate for `gate` of the note's length and then release.
    bool oneShot = false;
    float gate = 0.9f;
};

// One note on the whole song's time line, in steps from the start of the loop.
struct MusicNote {
    int64_t step = 0;
    int length = 1;
    float frequency = 440.0f;
    float velocity = 1.0f;
};

struct MusicChannel {
    std::string name;
    int instrument = 0;
    float volume = 1.0f;
    float echoSend = 0.0f;
    float reverbSend = 0.0f;
    std::vector<MusicNote> notes;
};

struct EchoSettings {
    float beats = 0.75f;
    float feedback = 0.0f;
    float level = 0.0f;
    float damping = 0.3f;
};

struct ReverbSettings {
    float size = 0.6f;
    float damping = 0.4f;
    float level = 0.0f;
};

// A music track after validation: the patterns have been laid out along the order list, so each
// channel holds its notes from the start to the end of the loop.
struct MusicDef {
    double tempo = 120.0;
    int stepsPerBeat = 4;
    int beatsPerBar = 4;
    float swing = 0.0f;
    float volume = 1.0f;
    EchoSettings echo;
    ReverbSettings reverb;
    std::vector<MusicInstrument> instruments;
    std::vector<MusicChannel> channels;
    int64_t totalSteps = 0;

    int stepsPerBar() const { return stepsPerBeat * beatsPerBar; }
    int64_t bars() const { return totalSteps / stepsPerBar(); }
    double samplesPerStep() const;
    // Exactly bars x beats per bar x 60 / tempo seconds, rounded once to whole samples.
    int64_t loopSamples() const;
    double loopSeconds() const;
};

MusicDef ParseMusic(const nlohmann::json& document, const std::string& file);
MusicDef LoadMusic(const std::string& path);

}  // namespace engine

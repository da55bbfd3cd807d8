#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class JsonFields;

// A sound effect: one or more voices mixed, each with its own start. A looping sound lasts as long
// as the longest gate of its layers; whatever rings past that wraps round to the start, so the
// release of the end overlaps the attack of the beginning and the loop has no seam.
struct SoundDef {
    std::vector<Voice> layers;
    float volume = 1.0f;
    bool loop = false;
};

// Reads the voice members of an object (a layer, or a music instrument). When `needsPitch` the
// object must give its pitch as "frequency" or "note"; otherwise both may be left out. Does not
// call Finish(): the caller may read more members first.
Voice ReadVoice(JsonFields& fields, bool needsPitch);

// Validates a parsed document; every refusal is an AudioDataError naming `file`.
SoundDef ParseSound(const nlohmann::json& document, const std::string& file);
// Reads and validates a file; unreadable or malformed JSON is refused the same way.
SoundDef LoadSound(const std::string& path);

double SoundDuration(const SoundDef& sound);
AudioClip RenderSound(const SoundDef& sound, std::string name);

// Reads a JSON file with the error convention of the audio files (shared with music files).
nlohmann::json ReadAudioJson(const std::string& path);
// Refuses a document without "version": 1.
void CheckAudioVersion(JsonFields& fields);

}  // namespace engine

// A sound effect or a music track file: read and validated as the audio library does before it
// renders one. Every input is tried as both.
#include "engine/audio/AudioDataError.h"
#include "engine/audio/MusicFile.h"
#include "engine/audio/SoundFile.h"
#include "engine/resource/ParseJson.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json document;
    try {
        document = engine::ParseJson(fuzz::Text(data, size), "a.json");
    } catch (const engine::DataError&) {
        return 0;
    }
    try {
        engine::ParseSound(document, "sounds/a.json");
    } catch (const engine::DataError&) {
    }
    try {
        engine::ParseMusic(document, "music/a.json");
    } catch (const engine::DataError&) {
    }
    return 0;
}

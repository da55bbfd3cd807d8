/*
 * Checks how a sound description in JSON becomes a SoundDef and how bad ones are refused. Most
 * tests go through Parse, which reads text from memory; the last one goes through LoadSound with
 * real paths, for faults that exist only on disk. A refusal is an AudioDataError that carries the
 * file, a JSON pointer to the place and a description of the fault.
 */
#include "engine/audio/AudioDataError.h"
#include "engine/audio/SoundFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
namespace {

// Only a label for the in-memory texts; no file of this name is read.
const char* kFile = "sounds/test.json";

// The text passes through the JSON library first, and a syntax error there throws the library's
// own exception, not an AudioDataError. Texts given to this helper must therefore be well-formed
// JSON.
SoundDef Parse(const std::string& text) { return ParseSound(nlohmann::json::parse(text), kFile); }

TEST(SoundFile, MinimalFileTakesDefaultsForEverythingElse) {
    const SoundDef sound = Parse(R"({"version": 1, "waveform": "square", "frequency": 440})");
    // A file without "layers" describes a single voice, which becomes the only layer. The check
    // has to be fatal because the next line takes the first element.
    ASSERT_EQ(sound.layers.size(), 1u);
    const Voice& v = sound.layers[0];
    EXPECT_EQ(v.waveform, Waveform::Square);
    EXPECT_FLOAT_EQ(v.duty, 0.5f);
    EXPECT_FLOAT_EQ(v.volume, 1.0f);
    EXPECT_FALSE(sound.loop);
    // No envelope is given, so the default one must have some length; a sound without any is
    // refused, as a case further down shows.
    EXPECT_GT(SoundDuration(sound), 0.0);

    // A note name is the other way to give the pitch: A5 is one octave above A4 at 440 Hz, so 880.
    const SoundDef noted = Parse(R"({"version": 1, "waveform": "sine", "note": "A5",
                                     "volume": 0.25, "envelope": {"release": 0.3}})");
    EXPECT_FLOAT_EQ(noted.layers[0].frequency, 880.0f);
    // With a single voice, the top-level volume is the voice's and is not applied twice.
    EXPECT_FLOAT_EQ(noted.layers[0].volume, 0.25f);
    // The definition's own volume stays at 1. If it also took the 0.25, the voice would play at
    // 0.25 * 0.25 = 0.0625.
    EXPECT_FLOAT_EQ(noted.volume, 1.0f);
    EXPECT_FLOAT_EQ(noted.layers[0].envelope.release, 0.3f);
    // Comparing with a default-built Envelope keeps the test valid when the defaults change, and
    // shows that giving one field leaves another as it was.
    EXPECT_FLOAT_EQ(noted.layers[0].envelope.attack, Envelope{}.attack);
}

TEST(SoundFile, RefusesBadFilesNamingThePlaceAndTheFault) {
    struct Case {
        const char* text;
        const char* pointer;
        const char* fault;
    };
    // A missing field is reported at the place where it should have been, and a misspelt key is an
    // error instead of being ignored. When two fields conflict one of them is blamed: "note" when
    // both pitches are given, "minFrequency" when the limits cross. An empty pointer means the
    // sound as a whole, as with 29 s of sustain after a delay of 5, which passes the limit of 30
    // s.
    const Case cases[] = {
        {R"({"waveform": "sine", "frequency": 440})", "/version", "missing"},
        {R"({"version": 2, "waveform": "sine", "frequency": 440})", "/version", "unsupported"},
        {R"({"version": 1, "frequency": 440})", "/waveform", "missing"},
        {R"({"version": 1, "waveform": "sqare", "frequency": 440})", "/waveform",
         "unknown waveform 'sqare'"},
        {R"({"version": 1, "waveform": "sine"})", "/frequency", "missing"},
        {R"({"version": 1, "waveform": "sine", "frequency": "high"})", "/frequency",
         "expected a number"},
        {R"({"version": 1, "waveform": "sine", "frequency": 0})", "/frequency", "out of range"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "note": "A4"})", "/note",
         "not both"},
        {R"({"version": 1, "waveform": "sine", "note": "H4"})", "/note", "not a note"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "envelope": {"attack": -0.1}})",
         "/envelope/attack", "out of range"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "envelope": {"sustain": 1.5}})",
         "/envelope/sustain", "out of range"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "envelope": {"atack": 0.1}})",
         "/envelope/atack", "unknown field"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "envelope": 3})", "/envelope",
         "expected an object"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "volume": 1.2})", "/volume",
         "out of range"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "crush": {}})", "/crush",
         "give \"bits\""},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "crush": {"bits": 2.5}})",
         "/crush/bits", "whole number"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "repeat": {"count": 3}})",
         "/repeat/interval", "missing"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440,
             "arpeggio": {"semitones": [0, 99], "interval": 0.1}})",
         "/arpeggio/semitones/1", "out of range"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440,
             "arpeggio": {"semitones": [], "interval": 0.1}})",
         "/arpeggio/semitones", "1 to 64"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "minFrequency": 900,
             "maxFrequency": 800})",
         "/minFrequency", "above maxFrequency"},
        {R"({"version": 1, "layers": []})", "/layers", "1 to 16 layers"},
        {R"({"version": 1, "layers": [{"waveform": "noise", "frequency": 500},
                                      {"waveform": "saw", "frequency": 99, "dutty": 0.2}]})",
         "/layers/1/dutty", "unknown field"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440,
             "envelope": {"attack": 0, "decay": 0, "sustainTime": 0, "release": 0}})",
         "", "no length"},
        {R"({"version": 1, "waveform": "sine", "frequency": 440, "envelope": {"sustainTime": 29}, "delay": 5})",
         "", "longer than 30 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Parse(c.text);
            // Only an accepted text gets here, and the loop then carries on with the next case.
            ADD_FAILURE() << "accepted";
        } catch (const AudioDataError& e) {
            EXPECT_EQ(e.file(), kFile);
            // The pointer must match exactly, while the fault need only contain the given words,
            // so messages can be reworded around them.
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
            // Code that logs only what() must still show which file was at fault.
            EXPECT_NE(std::string(e.what()).find(kFile), std::string::npos);
        }
    }
}

TEST(SoundFile, RefusesUnreadableFiles) {
    const auto folder = std::filesystem::temp_directory_path() / "ws_sound_file_test";
    std::filesystem::create_directories(folder);
    const std::string broken = (folder / "broken.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadSound opens the file. The text breaks off after a key, which leaves the JSON incomplete.
    std::ofstream(broken) << R"({"version": 1, "waveform": )";
    try {
        LoadSound(broken);
        ADD_FAILURE() << "accepted";
    } catch (const AudioDataError& e) {
        EXPECT_EQ(e.file(), broken);
        EXPECT_NE(e.fault().find("malformed JSON"), std::string::npos);
    }
    // The folder exists but nothing is ever written under this name, so opening it fails because
    // of the file itself. The reason expected below is the system's own wording.
    const std::string missing = (folder / "missing.json").string();
    try {
        LoadSound(missing);
        ADD_FAILURE() << "accepted";
    } catch (const AudioDataError& e) {
        EXPECT_EQ(e.file(), missing);
        EXPECT_NE(e.fault().find("No such file"), std::string::npos);
    }
    // Failed expectations above do not leave the test, so the folder is removed after them too.
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine

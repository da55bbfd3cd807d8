/*
 * Checks how text becomes notes: ParseNoteName turns one name into a MIDI number, and
 * ParseNotePattern splits a line into NoteStep entries in the caller's vector. Both report bad
 * text by throwing std::invalid_argument, and a pattern's message also says where the fault is.
 */
#include "engine/audio/NotePattern.h"
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(NotePattern, NoteNamesMapToMidiNumbers) {
    // The number is 12 * (octave + 1) plus the semitone, and the octave belongs to the letter
    // before its accidental: Cb4 is 60 - 1 = 59, and B#3 is 59 + 1 = 60. The -1 marks a name to be
    // refused, which works because valid numbers start at 0.
    const std::pair<const char*, int> cases[] = {{"C4", 60},  {"A4", 69},  {"C#4", 61}, {"Db4", 61},
                                                 {"Bb3", 58}, {"B#3", 60}, {"Cb4", 59}, {"E2", 40},
                                                 {"C-1", 0},  {"G9", 127}, {"A10", -1}};
    for (const auto& [name, midi] : cases) {
        if (midi < 0) {
            EXPECT_THROW(ParseNoteName(name), std::invalid_argument) << name;
            continue;
        }
        EXPECT_EQ(ParseNoteName(name), midi) << name;
    }
    EXPECT_FLOAT_EQ(synth::NoteFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(synth::NoteFrequency(57), 220.0f);
    EXPECT_NEAR(synth::NoteFrequency(60), 261.626f, 1e-3f);
}

TEST(NotePattern, RefusesWhatIsNotANote) {
    // Case matters and the accidental goes before the octave. G#9 would be 128 and C-2 would be
    // -12, both outside 0 to 127.
    for (const char* bad : {"", "H4", "c4", "C", "C#", "C4#", "Cx4", "G#9", "C-2", "4"})
        EXPECT_THROW(ParseNoteName(bad), std::invalid_argument) << bad;
}

TEST(NotePattern, StepsAreRestsTiesHitsAndChords) {
    std::vector<NoteStep> steps;
    // Bar lines, repeated spaces and the newline separate tokens without being steps, which leaves
    // 8.
    ParseNotePattern("C4 . - |  E4+G4+C5@0.5\n x x@0.25 F#3 -", steps);
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[0].kind, NoteStep::Kind::Hit);
    EXPECT_EQ(steps[0].count, 1);
    EXPECT_EQ(steps[0].midi[0], 60);
    EXPECT_FLOAT_EQ(steps[0].velocity, 1.0f);
    EXPECT_EQ(steps[1].kind, NoteStep::Kind::Rest);
    // This tie follows a rest and is still recorded as a tie; the parser does not ask whether
    // there is a note to extend.
    EXPECT_EQ(steps[2].kind, NoteStep::Kind::Tie);
    EXPECT_EQ(steps[3].count, 3);
    EXPECT_EQ(steps[3].midi[0], 64);
    EXPECT_EQ(steps[3].midi[1], 67);
    EXPECT_EQ(steps[3].midi[2], 72);
    // One "@" suffix sets the velocity of the whole chord.
    EXPECT_FLOAT_EQ(steps[3].velocity, 0.5f);
    EXPECT_EQ(steps[4].midi[0], NoteStep::kInstrumentPitch);
    EXPECT_FLOAT_EQ(steps[5].velocity, 0.25f);
    EXPECT_EQ(steps[6].midi[0], 54);
    EXPECT_EQ(steps[7].kind, NoteStep::Kind::Tie);
}

TEST(NotePattern, FaultsNameTheStepAndToken) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Messages count steps from 1, unlike the vector, and skip the bar line, so "x@2" is step 2.
    const Case cases[] = {{"C4 . Q4", "step 3 'Q4'"},
                          {"C4 | x@2", "step 2 'x@2'"},
                          {"x@loud", "not a number"},
                          {"C4+D4+E4+F4+G4+A4+B4", "more than 6"},
                          {"C4+ .", "step 1"}};
    for (const Case& c : cases) {
        std::vector<NoteStep> steps;
        try {
            ParseNotePattern(c.text, steps);
            ADD_FAILURE() << c.text << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace engine

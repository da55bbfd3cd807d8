#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

// One step of a channel's note pattern, as a designer writes it in a music file:
//   "."            rest
//   "-"            tie: the notes sounding on the step before go on through this one
//   "C4", "F#3", "Bb2"   a note (letter, optional sharp or flat, octave; C4 is middle C)
//   "C4+E4+G4"     several notes at once
//   "x"            a hit at the instrument's own pitch (drums)
//   "C4@0.5", "x@0.3"    any hit may end with a velocity from 0 to 1
//   "|"            a bar line, for the reader only; it takes no step
struct NoteStep {
    static constexpr int kMaxNotes = 6;
    // Stands in a chord for "x": the instrument's own pitch.
    static constexpr int kInstrumentPitch = -1;
    enum class Kind : uint8_t { Rest, Tie, Hit };

    Kind kind = Kind::Rest;
    uint8_t count = 0;
    std::array<int16_t, kMaxNotes> midi{};
    float velocity = 1.0f;
};

// MIDI number of a note name such as "C4", "F#3" or "Bb-1"; throws std::invalid_argument with the
// fault when the name is not a note from C-1 to G9.
int ParseNoteName(std::string_view name);

// Splits a pattern at white space; throws std::invalid_argument naming the step (counted from 1)
// and the token at fault.
void ParseNotePattern(std::string_view text, std::vector<NoteStep>& out);

}  // namespace engine

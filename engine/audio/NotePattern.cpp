/*
 * Turns the text of a note pattern into NoteStep values. ParseNotePattern cuts the text at white
 * space and hands each token to ParseToken, which settles rests and ties at once and otherwise
 * splits off the velocity, then the notes of the chord. ParseNoteName does the pitch arithmetic.
 * Faults travel up as std::invalid_argument, and ParseNotePattern adds the step number and token
 * on the way.
 */
#include "engine/audio/NotePattern.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

float ParseVelocity(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty())
        throw std::invalid_argument("velocity '" + std::string(text) + "' is not a number");
    // The test is negated so that NaN, which from_chars can read, is refused too.
    if (!(value >= 0.0f && value <= 1.0f))
        throw std::invalid_argument("velocity " + std::string(text) + " is not between 0 and 1");
    return value;
}

NoteStep ParseToken(std::string_view token) {
    NoteStep step;
    if (token == ".") return step;
    if (token == "-") {
        step.kind = NoteStep::Kind::Tie;
        return step;
    }
    step.kind = NoteStep::Kind::Hit;
    if (const size_t at = token.find('@'); at != std::string_view::npos) {
        step.velocity = ParseVelocity(token.substr(at + 1));
        token = token.substr(0, at);
    }
    while (true) {
        const size_t plus = token.find('+');
        const std::string_view part = token.substr(0, plus);
        // Tested before the write, so a seventh note is refused instead of running past the end of
        // midi.
        if (step.count == NoteStep::kMaxNotes)
            throw std::invalid_argument("more than 6 notes at once");
        step.midi[step.count++] =
            static_cast<int16_t>(part == "x" ? NoteStep::kInstrumentPitch : ParseNoteName(part));
        if (plus == std::string_view::npos) break;
        token = token.substr(plus + 1);
    }
    return step;
}

}  // namespace

int ParseNoteName(std::string_view name) {
    static constexpr int kPitchClass[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    std::string quoted(1, '\'');
    quoted.append(name).push_back('\'');
    if (name.empty() || name[0] < 'A' || name[0] > 'G')
        throw std::invalid_argument(quoted + " is not a note (expected a letter A to G, e.g. C4)");
    int pitch = kPitchClass[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && (name[i] == '#' || name[i] == 'b')) {
        // The octave stays as written, so Cb4 is (4 + 1) * 12 - 1 = 59, the same key as B3.
        pitch += name[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave = 0;
    const char* end = name.data() + name.size();
    auto [ptr, error] = std::from_chars(name.data() + i, end, octave);
    if (i == name.size() || error != std::errc() || ptr != end)
        throw std::invalid_argument(quoted + " has no octave (e.g. C4)");
    const int midi = (octave + 1) * 12 + pitch;
    if (midi < 0 || midi > 127)
        throw std::invalid_argument(quoted + " is out of range (C-1 to G9)");
    return midi;
}

// Appends to `out` without clearing it; when a token is refused, the steps read before it stay
// there.
void ParseNotePattern(std::string_view text, std::vector<NoteStep>& out) {
    size_t i = 0;
    int stepNumber = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSpace(text[i])) ++i;
        const size_t start = i;
        while (i < text.size() && !IsSpace(text[i])) ++i;
        if (start == i) break;
        const std::string_view token = text.substr(start, i - start);
        // Skipped before the count goes up, so step numbers in messages leave bar lines out.
        if (token == "|") continue;
        ++stepNumber;
        try {
            out.push_back(ParseToken(token));
        } catch (const std::invalid_argument& e) {
            throw std::invalid_argument("step " + std::to_string(stepNumber) + " '" +
                                        std::string(token) + "': " + e.what());
        }
    }
}

}  // namespace engine

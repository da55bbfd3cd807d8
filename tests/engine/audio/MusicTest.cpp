/*
 * Feeds small tracks, built as JSON in memory, to the music parser and checks the notes, lengths
 * and errors that come back. Track builds a valid base document, tests overwrite the keys they
 * care about, and Parse turns the result into a MusicDef, which some tests pass on to RenderMusic.
 * Rendered clips are judged by the energy in a stretch of samples or sample against sample. The
 * base timing matters throughout: 120 beats a minute, 4 steps a beat and 2 beats a bar make a step
 * 0.125 s and a bar 8 steps, one second or 44100 frames.
 */
#include "engine/audio/AudioDataError.h"
#include "engine/audio/MusicFile.h"
#include "engine/audio/MusicRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

// No file of this name is opened; it is handed to the parser so that the errors can be checked for
// carrying it back.
const char* kFile = "music/test.json";

MusicDef Parse(const nlohmann::json& document) { return ParseMusic(document, kFile); }

// A one-channel track around the given patterns and order; tests change what they need.
nlohmann::json Track(nlohmann::json patterns, nlohmann::json order) {
    // The JSON library turns a braced list into an object when its elements are all pairs that
    // start with a string, and into an array otherwise. That is why "channels" has one more pair
    // of braces than "envelope": it is an array holding one object.
    return {{"version", 1},
            {"tempo", 120},
            {"stepsPerBeat", 4},
            {"beatsPerBar", 2},
            {"instruments",
             {{"lead",
               {{"waveform", "triangle"},
                {"frequency", 100},
                {"envelope",
                 {{"attack", 0.001}, {"decay", 0.0}, {"sustain", 1.0}, {"release", 0.01}}}}}}},
            {"channels", {{{"name", "lead"}, {"instrument", "lead"}}}},
            {"patterns", std::move(patterns)},
            {"order", std::move(order)}};
}

// Sums squares over the half-open range from..to, so positive and negative samples cannot cancel
// and the result is zero only when the whole range is silent. The caller must keep "to" within the
// clip.
double Energy(const AudioClip& clip, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += clip.Sample(i) * clip.Sample(i);
    return sum;
}

TEST(Music, LoopLastsBarsTimesBeatsTimesSixtyOverTempoInSamples) {
    struct Case {
        double tempo;
        int beatsPerBar, stepsPerBeat, bars;
        int64_t samples;
    };
    // First row: 4 bars of 4 beats at 120 are 8 s, times 44100 gives 352800. In the second,
    // rounding each bar to 77255 first would give 1236080 rather than 1236088. The third is 9.375
    // s or 413437.5 samples, so a half must round up.
    const Case cases[] = {{120, 4, 4, 4, 352800},
                          {137, 4, 4, 16, 1236088},  // 1236087.59 rounded once, not per bar
                          {96, 3, 2, 5, 413438}};
    for (const Case& c : cases) {
        // A line of a single step divides any pattern length, so the same text serves whatever bar
        // and step counts the case sets.
        nlohmann::json track = Track({{"A", {{"bars", c.bars}, {"lead", "C4"}}}}, {"A"});
        track["tempo"] = c.tempo;
        track["beatsPerBar"] = c.beatsPerBar;
        track["stepsPerBeat"] = c.stepsPerBeat;
        const MusicDef music = Parse(track);
        EXPECT_EQ(music.bars(), c.bars);
        EXPECT_EQ(music.loopSamples(), c.samples) << c.tempo;
        // The renderer must agree with the parsed length to the sample, since a clip one frame off
        // would drift against the loop.
        EXPECT_EQ(static_cast<int64_t>(RenderMusic(music, "m").frameCount()), c.samples);
    }
}

TEST(Music, PatternsLayOutNotesAlongTheOrder) {
    // Pattern A gives no "bars", so its length comes from its 8 steps, one bar here. In a line "-"
    // prolongs the note before, "." is a rest, "+" joins the notes of a chord and "@" sets the
    // velocity.
    nlohmann::json track = Track({{"A", {{"lead", "C4 - - . E4+G4 . x -"}}},
                                  {"B", {{"bars", 1}, {"lead", {"- . A4@0.5 -"}}}},
                                  {"C", {{"bars", 2}}}},
                                 {"A", "B", "C", "A"});
    // Twelve semitones double the frequency: C4 goes from 261.63 to 523.25 Hz, and the
    // instrument's own 100 Hz, played by "x", goes to 200.
    track["channels"][0]["transpose"] = 12;
    const MusicDef music = Parse(track);
    // A bar is 2 beats of 4 steps, so the order A, B, C, A lasts 8 + 8 + 16 + 8 = 40 steps.
    EXPECT_EQ(music.totalSteps, 8 + 8 + 16 + 8);
    const auto& notes = music.channels[0].notes;
    // Each A yields C4, two chord notes and "x", and B yields A4 twice because its line repeats: 2
    // * 4 + 2 = 10. This must be an ASSERT, as the checks below index into the list.
    ASSERT_EQ(notes.size(), 2u * (1 + 2 + 1) + 2u);
    auto expect = [&](size_t i, int64_t step, int length, float frequency, float velocity) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[i].step, step);
        EXPECT_EQ(notes[i].length, length);
        EXPECT_NEAR(notes[i].frequency, frequency, 0.01f);
        EXPECT_FLOAT_EQ(notes[i].velocity, velocity);
    };
    expect(0, 0, 3, 523.251f, 1.0f);  // C4 up an octave
    // A chord becomes separate notes that share a step, in the order they are written.
    expect(1, 4, 1, 659.255f, 1.0f);
    expect(2, 4, 1, 783.991f, 1.0f);
    expect(3, 6, 3, 200.0f, 1.0f);  // "x" is the instrument's pitch; the tie runs into pattern B
    // A 4-step line repeats to fill an 8-step pattern; its leading tie extends the note before.
    expect(4, 10, 3, 880.0f, 0.5f);
    // The repeat puts this A4 at 8 + 4 + 2 = 14 with its tie on 15. No tie follows in pattern C,
    // so the length is 2, not 3 as for the note before.
    expect(5, 14, 2, 880.0f, 0.5f);
    expect(6, 32, 3, 523.251f, 1.0f);  // pattern C left the channel silent
}

TEST(Music, RefusesBadTracksNamingThePlaceAndTheFault) {
    struct Case {
        nlohmann::json patterns;
        nlohmann::json order;
        const char* pointer;
        const char* fault;
    };
    const Case cases[] = {
        {{{"A", {{"lead", "- C4 . . . . . ."}}}}, {"A"}, "/patterns/A/lead", "tie with no note"},
        {{{"A", {{"lead", "C4 . ."}}}}, {"A"}, "/patterns/A", "not a whole number"},
        {{{"A", {{"bars", 1}, {"lead", "C4 . ."}}}}, {"A"}, "/patterns/A/lead", "does not divide"},
        {{{"A", {{"lead", {"C4 . . .", "C4 . Z9 ."}}}}},
         {"A"},
         "/patterns/A/lead/1",
         "step 3 'Z9'"},
        {{{"A", {{"drums", "x . . . . . . ."}}}}, {"A"}, "/patterns/A/drums", "no channel named"},
        {{{"A", {{"lead", 4}}}}, {"A"}, "/patterns/A/lead", "expected a string"},
        {{{"A", {{"bars", 1}}}}, {"B"}, "/order/0", "no pattern named 'B'"},
        {{{"A", {{"bars", 1}}}}, nlohmann::json::array(), "/order", "1 to 1024"},
        {{{"A", {{"bars", 1}}}}, {"A", 2}, "/order/1", "expected a pattern name"},
        {{{"A", nlohmann::json::object()}}, {"A"}, "/patterns/A", "no channels"},
        {{{"A", {{"bars", 300}}}}, {"A"}, "/patterns/A/bars", "out of range"},
        {{{"A", {{"bars", 40}}}}, {"A", "A", "A", "A", "A"}, "/order/4", "longer than 180 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.patterns.dump() + " " + c.order.dump());
        try {
            Parse(Track(c.patterns, c.order));
            // Reached only if the parser accepted the track. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const AudioDataError& e) {
            EXPECT_EQ(e.file(), kFile);
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
        }
    }

    struct Edit {
        const char* key;
        nlohmann::json value;
        const char* pointer;
        const char* fault;
    };
    const nlohmann::json lead = {{"name", "lead"}, {"instrument", "lead"}};
    // These faults lie outside the patterns, so a row replaces one top-level key. A null tempo
    // counts as a wrong type, not as absent. A channel cannot be called "bars" because patterns
    // keep that key next to their channel names. For a name used twice, the second channel is the
    // one blamed.
    const Edit edits[] = {
        {"tempo", 20, "/tempo", "out of range"},
        {"tempo", nullptr, "/tempo", "expected a number"},
        {"channels",
         {{{"name", "lead"}, {"instrument", "organ"}}},
         "/channels/0/instrument",
         "no instrument named 'organ'"},
        {"channels", {lead, lead}, "/channels/1/name", "taken"},
        {"channels", {{{"name", "bars"}, {"instrument", "lead"}}}, "/channels/0/name", "reserved"},
        {"instruments",
         {{"lead", {{"waveform", "sine"}, {"gate", 0}}}},
         "/instruments/lead/gate",
         "out of range"},
        {"echo", {{"feedback", 0.5}}, "/echo/beats", "missing"},
        {"swing", 0.7, "/swing", "out of range"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.key);
        // A fresh track for each edit keeps one row's fault from hiding the next one's.
        nlohmann::json track = Track({{"A", {{"lead", "C4 . . . . . . ."}}}}, {"A"});
        track[e.key] = e.value;
        try {
            Parse(track);
            ADD_FAILURE() << "accepted";
        } catch (const AudioDataError& error) {
            EXPECT_EQ(error.pointer(), e.pointer);
            EXPECT_NE(error.fault().find(e.fault), std::string::npos) << error.what();
        }
    }
}

TEST(Music, TailsPastTheLoopEndWrapOntoItsStart) {
    // One bar of one second; a note on the last step rings for half a second past the end.
    nlohmann::json track = Track({{"A", {{"lead", ". . . . . . . C4"}}}}, {"A"});
    // The note starts at 0.875 s, so with this release it is still sounding when the bar ends at 1
    // s.
    track["instruments"]["lead"]["envelope"]["release"] = 0.5;
    const AudioClip ringing = RenderMusic(Parse(track), "ringing");
    // The tail must not lengthen the clip; it has to be mixed into the first frames instead. The
    // 2205 frames measured next are the first 50 ms.
    ASSERT_EQ(ringing.frameCount(), 44100u);
    EXPECT_GT(Energy(ringing, 0, 2205), 1.0);

    track["instruments"]["lead"]["envelope"]["release"] = 0.01;
    const AudioClip dry = RenderMusic(Parse(track), "dry");
    // Exact zero is required here, which shows that the energy found above came from the wrapped
    // tail alone.
    EXPECT_EQ(Energy(dry, 0, 2205), 0.0);

    // The echo of a note late in the bar falls after the end, so it must sound at the start.
    track["echo"] = {{"beats", 0.5}, {"feedback", 0.0}, {"level", 1.0}};
    track["channels"][0]["echo"] = 1.0;
    // Half a beat is two steps, 0.25 s. A note on step 6 starts at 0.75 s, so its echo falls at 1
    // s, which is frame 0 of the loop.
    track["patterns"]["A"]["lead"] = ". . . . . . C4 .";
    const AudioClip echoed = RenderMusic(Parse(track), "echoed");
    EXPECT_GT(Energy(echoed, 0, 2205), 1.0);

    // Rendering the same track again must give identical samples, so nothing may carry over from
    // one render to the next. The four-iterator form of equal also compares the lengths.
    const AudioClip again = RenderMusic(Parse(track), "again");
    EXPECT_TRUE(std::equal(echoed.samples().begin(), echoed.samples().end(),
                           again.samples().begin(), again.samples().end()));
}

TEST(Music, AnEchoRepeatsWhatItsSendHeardWrappedTailsAndAll) {
    // A one-second bar (not a whole number of the renderer's blocks) whose last note rings half a
    // second past the end. An echo two steps late, without feedback or damping, must sound like
    // the same note played again two steps later, its tail wrapped onto the start as well.
    nlohmann::json track = Track({{"A", {{"lead", ". . . . . . . C4"}}}}, {"A"});
    track["instruments"]["lead"]["envelope"]["release"] = 0.5;
    track["echo"] = {{"beats", 0.5}, {"feedback", 0.0}, {"damping", 0.0}, {"level", 1.0}};
    track["channels"][0]["echo"] = 1.0;
    track["volume"] = 0.25;
    const AudioClip echoed = RenderMusic(Parse(track), "echoed");

    // The note is on step 7 and two steps later is step 9, which wraps to step 1 of the 8-step
    // bar. That is where the second channel plays it.
    nlohmann::json twice = Track({{"A", {{"lead", ". . . . . . . C4"}, {"again", ". C4 . . . . . ."}}}},
                                 {"A"});
    twice["instruments"]["lead"]["envelope"]["release"] = 0.5;
    twice["channels"].push_back({{"name", "again"}, {"instrument", "lead"}});
    // Both tracks need the same volume, or the comparison by sample below would fail for the level
    // alone.
    twice["volume"] = 0.25;
    const AudioClip played = RenderMusic(Parse(twice), "played");

    ASSERT_EQ(echoed.frameCount(), played.frameCount());
    // Step 1 starts at 5512.5 samples, hence 5513. Without this check two silent clips would pass
    // the comparison.
    EXPECT_GT(Energy(played, 5513, 5513 + 2205), 1.0);
    int worst = 0;
    for (size_t i = 0; i < echoed.frameCount(); ++i)
        worst = std::max(worst, std::abs(echoed.samples()[i] - played.samples()[i]));
    // The two mixes add up differently before they become whole samples, so a difference of one
    // unit is allowed.
    EXPECT_LE(worst, 1) << "the echo is not the note played again";
}

}  // namespace
}  // namespace engine

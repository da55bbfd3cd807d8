/*
 * Feeds lists of words to the command-line parser and checks the options or the error that comes
 * back. An empty error means the whole line was accepted, so tests look at it before they read any
 * option. The refusals cover unknown words, missing or malformed values, values out of range, and
 * options that can't stand together.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLineTest, ParsesTheRunOptions) {
    auto r = app::ParseCommandLine({"--headless", "--no-render", "--seed", "12", "--seconds", "2.5",
                                    "--data-dir", "/tmp/x", "--level", "3", "--ship", "2", "--mode",
                                    "endless"});
    // Stops the test here on a refusal, before the optional values below are dereferenced.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.noRender);
    EXPECT_EQ(*r.options.seed, 12u);
    // The limit is turned into ticks of the given length: 2.5 seconds at 60 ticks a second is 150.
    EXPECT_EQ(*r.options.TickLimit(1.0 / 60.0), 150);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.level, 3);
    EXPECT_EQ(*r.options.ship, 2);
    EXPECT_EQ(r.options.mode, "endless");
}

TEST(CommandLineTest, RefusesBadOptionsWithAReason) {
    struct Case {
        std::vector<std::string> args;
        // Only the beginning of the message; a row may leave off the hint that follows it.
        const char* error;
    } cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--seed"}, "option '--seed' needs a value"},
        {{"--seed", "x"}, "bad value 'x' for option '--seed'"},
        {{"--frames", "-1"}, "bad value '-1' for option '--frames'"},
        {{"--seconds", "nan"}, "bad value 'nan' for option '--seconds'"},
        {{"--ship", "4"}, "bad value '4' for option '--ship'"},
        {{"--mode", "arcade"}, "bad value 'arcade' for option '--mode'"},
        {{"--frames", "1", "--seconds", "1"}, "give --frames or --seconds, not both"},
        {{"--autoplay", "--levels", "3-2"}, "bad value '3-2' for option '--levels'"},
        {{"--autoplay", "--levels", "0-2"}, "bad value '0-2' for option '--levels'"},
        {{"--autoplay", "--levels", "1-"}, "bad value '1-' for option '--levels'"},
        {{"--levels", "1-3"}, "--levels is for --autoplay runs"},
        {{"--autoplay", "--levels", "1-3", "--level", "2"}, "give --level or --levels, not both"},
        {{"--autoplay", "--levels", "1-3", "--mode", "endless"},
         "--levels plays classic levels; endless and pvp play their own chain"},
        {{"--report", "r.json"}, "--report is written by --autoplay runs"},
        // Bounds: a value past them would make a run that never ends, that ends at once by
        // overflowing, or a frame of a billion ticks that answers no quit.
        {{"--speed", "1000000000"},
         "bad value '1000000000' for option '--speed' (give a whole number from 1 to 64)"},
        {{"--speed", "0"}, "bad value '0' for option '--speed'"},
        {{"--seconds", "1e30"},
         "bad value '1e30' for option '--seconds' (give seconds from 0 to 31536000)"},
        {{"--frames", "99999999999999"},
         "bad value '99999999999999' for option '--frames' (give a whole number from 0 to"},
        {{"--level", "61"},
         "bad value '61' for option '--level' (give a whole number from 1 to 60)"},
        {{"--level", "0"}, "bad value '0' for option '--level'"},
        {{"--autoplay", "--levels", "59-61"},
         "bad value '59-61' for option '--levels' (give A-B or N, levels from 1 to 60)"},
    };
    for (const Case& c : cases) {
        const std::string error = app::ParseCommandLine(c.args).error;
        // The message is cut to the length of the expected text before comparing. The row for
        // 99999999999999 frames can therefore end at "from 0 to" without naming the upper limit.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error);
    }
    // The limits themselves are accepted: 60 passes here while 61 is refused above.
    EXPECT_EQ(
        app::ParseCommandLine({"--speed", "64", "--seconds", "31536000", "--level", "60"}).error,
        "");
}

TEST(CommandLineTest, ALevelRangeIsOneOrMoreLevelsInOrder) {
    auto range = app::ParseCommandLine({"--autoplay", "--levels", "2-5"});
    ASSERT_EQ(range.error, "");
    // Both ends belong to the range. The extra parentheses keep the macro from splitting its
    // arguments at the comma inside the braces.
    EXPECT_EQ(*range.options.levels, (std::pair{2, 5}));
    auto single = app::ParseCommandLine({"--autoplay", "--levels", "4"});
    ASSERT_EQ(single.error, "");
    // A single number becomes a range that starts and ends on the same level.
    EXPECT_EQ(*single.options.levels, (std::pair{4, 4}));
}

// A replay is the recorded run: whatever would change the run is refused beside it.
TEST(CommandLineTest, AReplayTakesNoOptionThatChangesTheRun) {
    for (const char* option : {"--autoplay", "--seed=1", "--level=2", "--mode=pvp", "--ship=2",
                               "--exec=x.txt", "--record=r.json", "--levels=1-2"}) {
        // The table writes an option and its value as one word, but the parser is given two:
        // "--seed=1" becomes "--seed" and "1". "--autoplay" has no equals sign, so it goes in
        // whole and nothing follows it.
        std::string word = option;
        std::vector<std::string> args = {"--replay", "run.json"};
        const size_t eq = word.find('=');
        args.push_back(word.substr(0, eq));
        if (eq != std::string::npos) args.push_back(word.substr(eq + 1));
        // Without --autoplay, --levels is refused for a reason of its own, which would hide
        // whether the replay rule covers it.
        if (word == "--levels=1-2") args.push_back("--autoplay");
        EXPECT_NE(app::ParseCommandLine(args).error.find("--replay takes"), std::string::npos)
            << option;
    }
    // Running headless and writing a dump leave the recorded run as it was, so they are allowed
    // beside a replay.
    EXPECT_EQ(
        app::ParseCommandLine({"--replay", "run.json", "--headless", "--dump", "d.json"}).error,
        "");
}

}  // namespace

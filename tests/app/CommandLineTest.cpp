#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ParsesTheRunOptions) {
    auto r = app::ParseCommandLine({"--headless", "--no-render", "--seed", "12", "--seconds", "2.5",
                                    "--data-dir", "/tmp/x", "--level", "3", "--ship", "2",
                                    "--mode", "endless"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_TRUE(r.options.noRender);
    EXPECT_EQ(*r.options.seed, 12u);
    EXPECT_EQ(*r.options.TickLimit(1.0 / 60.0), 150);
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.level, 3);
    EXPECT_EQ(*r.options.ship, 2);
    EXPECT_EQ(r.options.mode, "endless");
}

TEST(CommandLineTest, RefusesBadOptionsWithAReason) {
    struct Case {
        std::vector<std::string> args;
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
    };
    for (const Case& c : cases) EXPECT_EQ(app::ParseCommandLine(c.args).error, c.error);
}

}  // namespace

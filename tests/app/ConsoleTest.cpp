/*
 * Tests the console from the text of a line to its effect in a ticking engine. A line is split
 * into words, and the registry finds the command and calls its function, which checks the
 * arguments and returns a task. The runner calls tasks later, between engine ticks, so a bad
 * argument is found before anything runs while a missing button is found only at run time. A
 * script stops at its first failing command; a typed line only prints its error and the console
 * goes on.
 */
#include "app/console/Console.h"
#include "app/console/ConsoleRunner.h"
#include "app/console/GameCommands.h"
#include "app/console/Script.h"
#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using app::CommandError;
using app::Words;

TEST(ConsoleSplitTest, WordsCommentsAndQuotes) {
    struct Case {
        const char* line;
        Words words;
    } cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# only a comment", {}},
        {"wait 2", {"wait", "2"}},
        {"  tap\t100   200  \r", {"tap", "100", "200"}},
        {"wait 2 # then look", {"wait", "2"}},
        {"dump run#1.json", {"dump", "run"}},
        {"dump \"my runs/a#1.json\" ", {"dump", "my runs/a#1.json"}},
        {"dump \"\"", {"dump", ""}},
    };
    // A # outside quotes starts a comment even in the middle of a word, so run#1.json is cut to
    // "run"; inside quotes it is kept, as blanks are. An empty pair of quotes still gives a word,
    // an empty one.
    for (const Case& c : cases) EXPECT_EQ(app::Console::Split(c.line), c.words) << c.line;
    EXPECT_THROW(app::Console::Split("dump \"open"), CommandError);
}

// A console with two commands whose parsing shows what the registry adds to their faults.
app::Console TwoCommands() {
    // The argument checks sit in the outer function, which runs while the line is parsed. The
    // tasks they return are done at once, as these tests never need them to do anything.
    app::Console console;
    console.Register({"wait", "wait SECONDS", "pass time", [](const Words& a) -> app::Task {
                          // Must come before a[0] is read, since the command may have been given
                          // no words at all.
                          app::args::ExpectCount(a, 1);
                          app::args::NonNegative(a[0], "SECONDS");
                          return [] { return true; };
                      }});
    console.Register({"ship", "ship N", "choose", [](const Words& a) -> app::Task {
                          app::args::ExpectCount(a, 1);
                          app::args::Integer(a[0], "N", 1, 3);
                          return [] { return true; };
                      }});
    return console;
}

std::string ParseFault(const app::Console& console, const char* line) {
    try {
        console.Parse(line);
    } catch (const CommandError& e) {
        return e.what();
    }
    // No fault gives an empty string, so a row that expects a message fails when its line is
    // accepted.
    return "";
}

TEST(ConsoleParseTest, FaultsNameTheCommandTheArgumentAndTheUsage) {
    const app::Console console = TwoCommands();
    struct Case {
        const char* line;
        const char* fault;
    } cases[] = {
        {"wiat 2", "unknown command 'wiat' (did you mean wait?)"},
        {"explode", "unknown command 'explode'"},
        {"wait", "wait: takes 1 argument, not 0 (usage: wait SECONDS)"},
        {"wait 1 2", "wait: takes 1 argument, not 2 (usage: wait SECONDS)"},
        {"wait soon", "wait: bad SECONDS 'soon': not a number (usage: wait SECONDS)"},
        {"wait 1s", "wait: bad SECONDS '1s': not a number (usage: wait SECONDS)"},
        {"wait -1", "wait: bad SECONDS '-1': below zero (usage: wait SECONDS)"},
        {"wait inf", "wait: bad SECONDS 'inf': not a number (usage: wait SECONDS)"},
        {"ship 4", "ship: bad N '4': give a whole number from 1 to 3 (usage: ship N)"},
        {"ship 2.5", "ship: bad N '2.5': give a whole number from 1 to 3 (usage: ship N)"},
    };
    // The whole text is compared. The argument helpers supply only the middle part; the command's
    // name in front and the usage behind are added around it. "wiat" is close enough to a known
    // name to get a suggestion, "explode" is not.
    for (const Case& c : cases) EXPECT_EQ(ParseFault(console, c.line), c.fault) << c.line;
    // A line with nothing but blanks and a comment is no command and no fault either.
    EXPECT_FALSE(console.Parse("   # nothing").has_value());
    EXPECT_TRUE(console.Parse("wait 0.5").has_value());
}

TEST(ScriptTest, KeepsLineNumbersPastBlankAndCommentLines) {
    const app::Console console = TwoCommands();
    app::Script script =
        app::Script::Parse("run.txt", "# set-up\n\nship 2\n   \nwait 1 # look\n", console);
    ASSERT_EQ(script.lines.size(), 2u);
    // Numbers count lines of the file, not commands: the comment, the blank line and the line of
    // spaces take 1, 2 and 4.
    EXPECT_EQ(script.lines[0].number, 3);
    EXPECT_EQ(script.lines[0].command.command->name, "ship");
    EXPECT_EQ(script.lines[1].number, 5);

    // A file saved by an editor that writes a byte-order mark reads the same.
    app::Script marked = app::Script::Parse("run.txt", "\xEF\xBB\xBFship 2\r\nwait 1\r\n", console);
    ASSERT_EQ(marked.lines.size(), 2u);
    // If the mark were left in place it would be part of the first word, and the command would be
    // unknown.
    EXPECT_EQ(marked.lines[0].command.command->name, "ship");

    try {
        // The fault is on the fourth line, after a good command. Parsing checks the whole text
        // first, so no part of a script with a bad line gets to run.
        app::Script::Parse("run.txt", "ship 2\r\n\r\n# fine so far\r\nship 9\r\nwait 1\r\n",
                           console);
        FAIL() << "a bad line was taken";
    } catch (const app::ScriptError& e) {
        EXPECT_STREQ(e.what(),
                     "run.txt:4: ship: bad N '9': give a whole number from 1 to 3 (usage: ship N)");
    }
}

TEST(ScriptTest, AMissingFileIsNamed) {
    try {
        app::Script::Read("/nonexistent/run.txt", TwoCommands());
        FAIL() << "a missing script was read";
    } catch (const app::ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/run.txt"), std::string::npos)
            << e.what();
    }
}

// An engine whose "Main" scene is empty, with the game's commands and a "mark" command that notes
// the tick it ran before, and a gathering "pick" command.
class RunnerTest : public testing::Test {
protected:
    engine::Engine engine;
    // Declared after the engine, which it is given at construction and ticks from then on.
    app::ConsoleRunner runner{engine};
    std::vector<uint64_t> marks;
    // One entry for each time the gathered picks were started, with their names joined.
    std::vector<std::string> started;
    std::vector<std::string> picks;
    std::vector<std::string> printed;

    void SetUp() override {
        engine.RegisterScene("Main", [](engine::Scene&) {});
        engine.LoadScene("Main");
        app::InstallGameCommands(runner);
        runner.console().Register(
            {"mark", "mark", "note the tick", [this](const Words&) -> app::Task {
                 // Reads the frame count when the task runs, not when the line is parsed; for a
                 // script, all parsing is over before the first tick.
                 return [this] {
                     marks.push_back(engine.time().frameCount());
                     return true;
                 };
             }});
        runner.console().Register({"pick", "pick NAME", "gather a choice",
                                   [this](const Words& a) -> app::Task {
                                       // The name is copied into the task, because the words
                                       // belong to the parsing step and the task runs later.
                                       return [this, name = a.at(0)] {
                                           picks.push_back(name);
                                           // Each pick asks for the same follow-up, and the runner
                                           // keeps one for a row of picks. If both of two picks
                                           // had theirs run, the first would start "ab" and clear
                                           // the list, and the second would add an empty entry.
                                           runner.Defer([this] {
                                               std::string all;
                                               for (const std::string& p : picks) all += p;
                                               started.push_back(all);
                                               picks.clear();
                                           });
                                           return true;
                                       };
                                   },
                                   true});
        runner.SetOutput([this](std::string_view line) { printed.emplace_back(line); });
        // The setting is global to the process, so TearDown must switch it back for the tests that
        // follow.
        engine::Log::SetQuiet(true);
    }
    void TearDown() override { engine::Log::SetQuiet(false); }

    void Run(const char* text) {
        // Parsed against the runner's own console, so that mark and pick are known words. A bad
        // line throws here and fails the test.
        runner.Run(app::Script::Parse("run.txt", text, runner.console()));
    }
    void TickUntilIdle(int most = 2000) {
        // The cap keeps a script that never finishes from hanging the test; the expectations after
        // the call then fail instead.
        for (int i = 0; i < most && !runner.idle(); ++i) runner.Tick();
    }
};

TEST_F(RunnerTest, CommandsWaitForTheMainSceneToRunOnce) {
    Run("mark\n");
    runner.Tick();  // the scene's first tick
    EXPECT_TRUE(marks.empty());
    runner.Tick();
    ASSERT_EQ(marks.size(), 1u);
    // One tick had been completed when mark ran, so it noted 1.
    EXPECT_EQ(marks[0], 1u);
}

TEST_F(RunnerTest, WaitSpansTicksAlsoWithGameTimeStopped) {
    Run("mark\nwait 0.5\nmark\ntimescale 0\nwait 0.25\nmark\nwait 0\nmark\n");
    TickUntilIdle();
    ASSERT_EQ(marks.size(), 4u);
    // Half a second is 30 ticks at 60 a second, and the quarter second below is 15 although the
    // time scale is 0 by then: waits count ticks, not game time. A wait of 0 takes no tick, so the
    // last two marks are equal.
    EXPECT_EQ(marks[1] - marks[0], 30u);
    EXPECT_EQ(marks[2] - marks[1], 15u);
    EXPECT_EQ(marks[3], marks[2]);
    EXPECT_EQ(engine.time().timeScale(), 0.0f);
}

TEST_F(RunnerTest, AFailingCommandStopsTheScriptWithItsLine) {
    Run("mark\n\nclick nowhere/at/all\nmark\n");
    TickUntilIdle();
    // Only the mark before the failing line ran. The click parsed well and failed when it was run,
    // and the rest of the script was dropped, which leaves the runner idle.
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_TRUE(runner.failed());
    EXPECT_EQ(runner.error().rfind("run.txt:3: ", 0), 0u) << runner.error();
    EXPECT_TRUE(runner.idle());
}

TEST_F(RunnerTest, ATypedCommandThatFailsIsReportedAndTheConsoleGoesOn) {
    // Lets the empty scene have its first tick, which commands have to wait for.
    runner.Tick();
    runner.Submit("wiat 1");
    runner.Submit("click nowhere");
    runner.Submit("mark");
    TickUntilIdle();
    EXPECT_FALSE(runner.failed());
    EXPECT_EQ(marks.size(), 1u);
    ASSERT_EQ(printed.size(), 2u);
    // The first line fails in parsing and the second when it runs, yet both are reported the same
    // way and neither keeps the mark from running.
    EXPECT_EQ(printed[0], "error: unknown command 'wiat' (did you mean wait?)");
    EXPECT_EQ(printed[1].rfind("error: no interface is up", 0), 0u) << printed[1];
}

TEST_F(RunnerTest, GatheringCommandsShareOneDeferredAction) {
    Run("pick a\npick b\nmark\npick c\nwait 0.1\npick d\n");
    TickUntilIdle();
    // The last pick has no command after it to set off its start, so the runner gets one more tick
    // with an empty queue.
    runner.Tick();
    // a and b start once, before mark; c before the wait; d when the queue runs dry.
    EXPECT_EQ(started, (std::vector<std::string>{"ab", "c", "d"}));
}

TEST_F(RunnerTest, QuitEndsTheRunAndNothingAfterItRuns) {
    Run("mark\nquit\nmark\n");
    // A fixed number of ticks goes on past the quit, to show that the second mark stays unrun even
    // if the engine is still being ticked.
    for (int i = 0; i < 10; ++i) runner.Tick();
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(marks.size(), 1u);
}

// The finger a tap or a drag makes, tick by tick, read back in canvas units through the picture
// of a wide window (letterbox bars at the sides).
TEST_F(RunnerTest, TouchesGoInAtCanvasPointsThroughTheViewport) {
    engine.SetViewport(engine::Viewport::Letterbox(1080, 1280));
    runner.Tick();
    Run("drag 100 100 220 400 0.1\ntap 0 1280\n");
    struct Seen {
        engine::TouchPhase phase;
        engine::Vector2 at;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 20 && !runner.idle(); ++i) {
        runner.Tick();
        const engine::Input& input = engine.input();
        // Ticks without a finger down add nothing, so the list holds only the gesture itself.
        if (input.touchCount() == 1)
            seen.push_back(
                {input.GetTouch(0).phase,
                 engine::Canvas::ScreenToCanvas(input.GetTouch(0).position, engine.viewport())});
    }
    // Down, six moves (0.1 s), up; then the tap's down and up.
    ASSERT_EQ(seen.size(), 10u);
    // The points go from canvas to screen and back, so they are compared with a small tolerance.
    auto near = [](engine::Vector2 a, engine::Vector2 b) {
        return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
    };
    EXPECT_EQ(seen[0].phase, engine::TouchPhase::Began);
    EXPECT_TRUE(near(seen[0].at, {100, 100}));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(seen[i].phase, engine::TouchPhase::Moved) << i;
        // The drag covers 120 by 300 units in six equal moves, 20 and 50 a tick, so the sixth
        // already lies on the end point and the finger lifts there.
        EXPECT_TRUE(near(seen[i].at, {100 + 20.0f * i, 100 + 50.0f * i})) << i;
    }
    EXPECT_EQ(seen[7].phase, engine::TouchPhase::Ended);
    EXPECT_TRUE(near(seen[7].at, {220, 400}));
    EXPECT_EQ(seen[8].phase, engine::TouchPhase::Began);
    EXPECT_TRUE(near(seen[8].at, {0, 1280}));
    EXPECT_EQ(seen[9].phase, engine::TouchPhase::Ended);
    EXPECT_FALSE(runner.failed());
}

TEST_F(RunnerTest, TypedTextReachesTheNextTickAsTheKeyboardsWould) {
    runner.Tick();
    Run("type \"gl hf\"\nmark\n");
    std::string seen;
    for (int i = 0; i < 10 && !runner.idle(); ++i) {
        runner.Tick();
        // Text is gathered from every tick, so an edit that stayed for a second tick would show up
        // twice in the result.
        for (const engine::TextEdit& e : engine.input().textEdits()) seen += e.text;
    }
    EXPECT_EQ(seen, "gl hf");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FALSE(runner.failed());
}

}  // namespace

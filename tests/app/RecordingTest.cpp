/*
 * Checks that a recorded run comes back from JSON text unchanged, that a damaged one is refused
 * with a precise error, and that two end states are compared down to the first field that differs.
 * One sample recording feeds the first two tests. The round trip compares the sample with its copy
 * field by field, while the refusal test damages a new copy of its JSON for each case, so no edit
 * leaks into the next. The comparison test needs no recording and works on JSON literals.
 */
#include <gtest/gtest.h>

#include "app/autoplay/Recording.h"
#include "engine/resource/DataError.h"

#include <nlohmann/json.hpp>

#include <string>

namespace {

using json = nlohmann::json;
using engine::Input;

// The refusal cases below point into this sample by index, such as /events/1/touches/0/0, so
// reordering events or touches here means changing those paths too.
app::Recording Sample() {
    app::Recording r;
    r.seed = 99;
    r.launch = app::LaunchStart{ModeGame::Classic, 4, TypeCharacter::Character3};
    r.dataXml = "<Root/>";
    r.ticks = 500;
    app::TickEvents first;
    // Event ticks must rise and stay within the run: 1, 152 and 400 inside 500. Two of the refusal
    // cases break just these rules.
    first.tick = 1;
    first.viewport = engine::Viewport::Letterbox(800, 1000);
    app::TickEvents touch;
    touch.tick = 152;
    // Positions that no short decimal writes exactly.
    touch.touches = {{Input::EventType::Down, 0, {0.1f, 1.0f / 3.0f}},
                     {Input::EventType::Move, 1, {359.99997f, 110.933342f}}};
    touch.axis = engine::Vector2{0.70710678f, -0.70710678f};
    touch.actions = {engine::Action::Special};
    app::TickEvents later;
    later.tick = 400;
    // Two entries in one tick, so that their order has to survive as well as their values.
    later.pauses = {true, false};
    later.start = app::LaunchStart{ModeGame::Endless, 1, TypeCharacter::Character2};
    r.events = {first, touch, later};
    r.final = nlohmann::ordered_json{{"tick", 500}};
    return r;
}

// What is written is read back exactly: a replay depends on every bit of every position.
TEST(RecordingTest, ReadsBackWhatItWrote) {
    const app::Recording r = Sample();
    // Going through dump and parse makes real text of the recording, so the digits written for
    // each float are tested too.
    const app::Recording back =
        app::Recording::FromJson(json::parse(r.ToJson().dump()), "run.json");
    EXPECT_EQ(back.seed, 99u);
    ASSERT_TRUE(back.launch);
    EXPECT_EQ(back.launch->level, 4);
    EXPECT_EQ(back.launch->ship, TypeCharacter::Character3);
    EXPECT_EQ(back.dataXml, "<Root/>");
    // Sample() never sets it, so it must come back absent, not as an empty text.
    EXPECT_FALSE(back.mapXml);
    EXPECT_EQ(back.ticks, 500u);
    ASSERT_EQ(back.events.size(), 3u);
    ASSERT_TRUE(back.events[0].viewport);
    EXPECT_EQ(back.events[0].viewport->x, r.events[0].viewport->x);
    EXPECT_EQ(back.events[0].viewport->height, r.events[0].viewport->height);
    const auto& touches = back.events[1].touches;
    ASSERT_EQ(touches.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(touches[i].type, r.events[1].touches[i].type);
        EXPECT_EQ(touches[i].fingerId, r.events[1].touches[i].fingerId);
        EXPECT_EQ(touches[i].position, r.events[1].touches[i].position);
    }
    EXPECT_EQ(*back.events[1].axis, *r.events[1].axis);
    EXPECT_EQ(back.events[1].actions, r.events[1].actions);
    EXPECT_EQ(back.events[2].pauses, (std::vector<bool>{true, false}));
    ASSERT_TRUE(back.events[2].start);
    EXPECT_EQ(back.events[2].start->mode, ModeGame::Endless);
}

// A broken recording is refused with the file, the place and the fault.
TEST(RecordingTest, RefusesABrokenRecordingNamingThePlace) {
    // The pointer is the place the error must name, and the path is where the edit goes. They
    // differ when a field is erased: a missing seed is reported at the root, a missing end state
    // still at /final.
    struct Case {
        const char* what;
        const char* pointer;
        const char* path;  // where the edit goes
        json value;
        const char* fault;
    } cases[] = {
        {"another version", "/version", "/version", 7, "version 7"},
        {"no seed", "", "", nullptr, "missing field 'seed'"},
        {"ticks going back", "/events/2/tick", "/events/2/tick", 100, "rise"},
        {"an unknown phase", "/events/1/touches/0/0", "/events/1/touches/0/0", "press",
         "unknown phase 'press'"},
        {"a position that is text", "/events/1/touches/1/2", "/events/1/touches/1/2", "x",
         "not a number"},
        {"an unknown action", "/events/1/actions/0", "/events/1/actions/0", "Jump",
         "not an action"},
        {"an unknown ship", "/launch/ship", "/launch/ship", "Character9", "unknown name"},
        {"a save that is no text", "/saves/Map.xml", "/saves/Map.xml", 3, "not a text"},
        {"a run shorter than its events", "/ticks", "/ticks", 10, "ends before"},
        // Without its end state a replay could check nothing and would always pass.
        {"no end state", "/final", "/final", nullptr, "no end state"},
        {"no end state at all", "/final", "", nullptr, "no end state"},
    };
    // Two edits depend on the sample's numbers: tick 100 comes after 152, and a run of 10 ticks
    // ends before the event at 400.
    for (const Case& c : cases) {
        json j = json::parse(Sample().ToJson().dump());
        // Erasing a key is not the same as setting it to null, so these two cases are picked out
        // by their text. Rewording that text would change what the case does.
        if (std::string(c.what) == "no seed")
            j.erase("seed");
        else if (std::string(c.what) == "no end state at all")
            j.erase("final");
        else
            j[json::json_pointer(c.path)] = c.value;
        // Returning normally is the failure here. An exception of another type is not caught below
        // and would end the loop before the remaining cases.
        try {
            app::Recording::FromJson(j, "run.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.file(), "run.json") << c.what;
            EXPECT_EQ(e.pointer(), c.pointer) << c.what;
            EXPECT_NE(e.fault().find(c.fault), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(RecordingTest, NamesTheFirstDifferenceOfTwoStates) {
    using ojson = nlohmann::ordered_json;
    // This is the left side of each comparison, so its value comes first in the message, as in 1.5
    // != 1.25.
    const ojson a = ojson::parse(R"({"tick": 5, "ship": {"position": {"x": 1.5, "y": 2}}, "enemies": [1, 2]})");
    struct Case {
        const char* other;
        const char* difference;
    } cases[] = {
        {R"({"tick": 5, "ship": {"position": {"x": 1.5, "y": 2}}, "enemies": [1, 2]})", ""},
        {R"({"tick": 5, "ship": {"position": {"x": 1.25, "y": 2}}, "enemies": [1, 2]})",
         "/ship/position/x: 1.5 != 1.25"},
        {R"({"tick": 5, "ship": null, "enemies": [1, 2]})", "/ship: "},
        {R"({"tick": 5, "ship": {"position": {"x": 1.5, "y": 2}}, "enemies": [1]})",
         "/enemies: 2 entries != 1"},
        {R"({"tick": 5.0, "ship": {"position": {"x": 1.5, "y": 2}}, "enemies": [1, 2]})", ""},
    };
    for (const Case& c : cases) {
        const std::string d = app::FirstDifference(a, ojson::parse(c.other));
        // An empty expectation needs its own branch: every string starts with the empty text, so
        // the prefix check below would accept any reported difference.
        if (std::string(c.difference).empty())
            EXPECT_EQ(d, "") << c.other;
        else
            EXPECT_EQ(d.rfind(c.difference, 0), 0u) << c.other << " gave " << d;
    }
}

}  // namespace

/*
 * Checks how skeleton JSON becomes a SkeletonData and how SkeletonLibrary finds and caches it.
 * Some tests load good files and read bones, parts, animations and mix times back; another feeds
 * in faulty texts and pins down the file, place and fault carried by the SkeletonDataError. The
 * library tests start from an identifier, which can fail on its syntax or for lack of a file. The
 * tests share no changing state, so they can run in any order.
 */
#include "engine/Engine.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/skeleton/SkeletonSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

using engine::SkeletonData;
using engine::SkeletonDataError;
using engine::SkeletonLibrary;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The expected numbers mirror the sample file, so a change to that file has to be matched here.
// The size checks use ASSERT because the lines after them index into the vectors.
TEST(SkeletonData, ReadsTheSampleSkeleton) {
    SkeletonLibrary library(WS_TEST_DATA_DIR);
    auto data = library.Get("skeletons/test_dummy");
    ASSERT_EQ(data->bones().size(), 4u);
    EXPECT_EQ(data->bones()[2].name, "gun");
    // A parent is stored as an index into bones(), comparable with what FindBone returns, and -1
    // marks a bone without a parent.
    EXPECT_EQ(data->bones()[2].parent, data->FindBone("body"));
    EXPECT_FLOAT_EQ(data->bones()[2].setup.angle, 90.0f);
    EXPECT_FLOAT_EQ(data->bones()[3].setup.scaleX, 2.0f);
    EXPECT_EQ(data->bones()[0].parent, -1);
    EXPECT_EQ(data->parts()[static_cast<size_t>(data->FindPart("gun"))].drawable, "test/dummy_gun");

    const auto* attack = data->FindAnimation("attack");
    ASSERT_NE(attack, nullptr);
    EXPECT_FLOAT_EQ(attack->duration, 0.5f);
    ASSERT_EQ(attack->events.size(), 3u);
    EXPECT_EQ(attack->events[1].stringValue, "left");
    ASSERT_EQ(attack->bones.size(), 1u);
    // Stepping belongs to the single key, not to the timeline: the first key holds its value until
    // the second, and the second interpolates onward.
    EXPECT_TRUE(attack->bones[0].rotate[0].stepped);
    EXPECT_FALSE(attack->bones[0].rotate[1].stepped);

    const auto& idle = *data->FindAnimation("idle");
    const auto& hurt = *data->FindAnimation("hurt");
    // Mix times depend on direction: idle to attack has its own 0.2 s, while the reverse gets the
    // default 0.1 s. An explicit 0, as for attack to hurt, must survive and not be taken for a
    // missing entry. An animation paired with itself also gets the default.
    EXPECT_FLOAT_EQ(data->MixTime(idle, *attack), 0.2f);
    EXPECT_FLOAT_EQ(data->MixTime(*attack, idle), 0.1f);
    EXPECT_FLOAT_EQ(data->MixTime(*attack, hurt), 0.0f);
    EXPECT_FLOAT_EQ(data->MixTime(idle, idle), 0.1f);
    EXPECT_EQ(data->FindAnimation("Idle"), nullptr);
    EXPECT_EQ(data->sourceName(), std::string(WS_TEST_DATA_DIR) + "/skeletons/test_dummy.json");
}

// Covers the real assets, at any folder depth. EXPECT_NO_THROW does not stop the loop, so one run
// reports each file that fails, with its path from SCOPED_TRACE.
TEST(SkeletonData, EveryShippedSkeletonLoads) {
    int count = 0;
    for (const auto& file :
         std::filesystem::recursive_directory_iterator(std::string(WS_ASSETS_DIR) + "/skeletons")) {
        if (file.path().extension() != ".json") continue;
        SCOPED_TRACE(file.path().string());
        EXPECT_NO_THROW(SkeletonData::LoadFile(file.path().string()));
        ++count;
    }
    // Without this check an empty folder, or files with another extension, would let the test pass
    // without loading anything.
    EXPECT_GT(count, 0);
}

struct BadFile {
    const char* what;
    const char* text;
    const char* pointer;
    const char* fault;
};

// Each document differs from a good one by one fault.
const BadFile kBadFiles[] = {
    {"malformed JSON", "{\"version\": 1,\n \"bones\": [ }", "line 2, column 13", "malformed JSON"},
    {"not an object", "[]", "", "expected an object, found array"},
    {"no version", R"({"bones": [{"name": "root"}]})", "", "missing required key 'version'"},
    {"another version", R"({"version": 2, "bones": [{"name": "root"}]})", "/version",
     "unsupported version 2"},
    {"unknown key", R"({"version": 1, "bones": [{"name": "root"}], "bone": []})", "/bone",
     "unknown key 'bone'"},
    {"repeated key", R"({"version": 1, "bones": [{"name": "root"}], "animations": {
        "idle": {"duration": 1}, "idle": {"duration": 2}}})",
     "/animations/idle", "duplicate key 'idle'"},
    {"no bones", R"({"version": 1, "bones": []})", "/bones", "at least one bone"},
    {"unknown parent",
     R"({"version": 1, "bones": [{"name": "root"}, {"name": "arm", "parent": "hip"}]})",
     "/bones/1/parent", "unknown parent bone 'hip'"},
    {"parent after child",
     R"({"version": 1, "bones": [{"name": "arm", "parent": "root"}, {"name": "root"}]})",
     "/bones/0/parent", "must be listed before its children"},
    {"own parent", R"({"version": 1, "bones": [{"name": "arm", "parent": "arm"}]})",
     "/bones/0/parent", "a bone cannot be its own parent"},
    {"duplicate bone", R"({"version": 1, "bones": [{"name": "root"}, {"name": "root"}]})",
     "/bones/1/name", "duplicate bone 'root'"},
    {"wrong type", R"({"version": 1, "bones": [{"name": "root", "x": "1"}]})", "/bones/0/x",
     "expected a number, found string"},
    {"nameless bone", R"({"version": 1, "bones": [{"name": ""}]})", "/bones/0/name",
     "must not be empty"},
    {"part on unknown bone",
     R"({"version": 1, "bones": [{"name": "root"}], "parts": [{"name": "p", "bone": "arm", "drawable": "d"}]})",
     "/parts/0/bone", "unknown bone 'arm'"},
    {"part without drawable",
     R"({"version": 1, "bones": [{"name": "root"}], "parts": [{"name": "p", "bone": "root"}]})",
     "/parts/0", "missing required key 'drawable'"},
    {"colour channel out of range",
     R"({"version": 1, "bones": [{"name": "root"}], "parts": [{"name": "p", "bone": "root", "drawable": "d", "color": [1, 1.5, 1]}]})",
     "/parts/0/color/1", "outside 0 to 1"},
    {"colour text",
     R"({"version": 1, "bones": [{"name": "root"}], "parts": [{"name": "p", "bone": "root", "drawable": "d", "color": "red"}]})",
     "/parts/0/color", "expected a colour"},
    {"fractional order",
     R"({"version": 1, "bones": [{"name": "root"}], "parts": [{"name": "p", "bone": "root", "drawable": "d", "order": 1.5}]})",
     "/parts/0/order", "expected an integer, found a fraction"},
    {"animation without duration",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {}}})",
     "/animations/idle", "missing required key 'duration'"},
    {"zero duration",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 0}}})",
     "/animations/idle/duration", "duration must be above 0"},
    {"keys out of order",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "bones": {"root": {"rotate": [{"time": 0.5, "angle": 1}, {"time": 0.2, "angle": 2}]}}}}})",
     "/animations/idle/bones/root/rotate/1/time", "keys out of order"},
    {"two keys at one time",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "bones": {"root": {"scale": [{"time": 0.5}, {"time": 0.5}]}}}}})",
     "/animations/idle/bones/root/scale/1/time", "keys out of order"},
    {"key after the end",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "bones": {"root": {"translate": [{"time": 0, "x": 1}, {"time": 1.5, "x": 2}]}}}}})",
     "/animations/idle/bones/root/translate/1/time", "outside the animation"},
    {"key without time",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "bones": {"root": {"translate": [{"x": 1}]}}}}})",
     "/animations/idle/bones/root/translate/0", "missing required key 'time'"},
    {"empty timeline",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "bones": {"root": {"rotate": []}}}}})",
     "/animations/idle/bones/root/rotate", "at least one key"},
    {"unknown curve",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "bones": {"root": {"rotate": [{"time": 0, "curve": "bezier"}]}}}}})",
     "/animations/idle/bones/root/rotate/0/curve", "unknown curve 'bezier'"},
    {"timeline of an unknown bone, named with a slash",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "bones": {"arm/left": {"rotate": [{"time": 0}]}}}}})",
     "/animations/idle/bones/arm~1left", "unknown bone 'arm/left'"},
    {"timeline of an unknown part",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "parts": {"hat": {"color": [{"time": 0, "color": "#ffffff"}]}}}}})",
     "/animations/idle/parts/hat", "unknown part 'hat'"},
    {"event after the end",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "events": [{"name": "shot", "time": 1.01}]}}})",
     "/animations/idle/events/0/time", "event time 1.01 is outside the animation (0 to 1)"},
    {"event before the start",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "events": [{"name": "shot", "time": -0.1}]}}})",
     "/animations/idle/events/0/time", "outside the animation"},
    {"events out of order",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "events": [{"name": "a", "time": 0.5}, {"name": "b", "time": 0.25}]}}})",
     "/animations/idle/events/1/time", "events out of order"},
    {"fractional event payload",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1,
        "events": [{"name": "a", "time": 0.5, "int": 0.5}]}}})",
     "/animations/idle/events/0/int", "expected an integer"},
    {"mix of an unknown animation",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1}},
        "mixes": [{"from": "idle", "to": "run", "duration": 0.2}]})",
     "/mixes/0/to", "unknown animation 'run'"},
    {"negative mix",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1}},
        "mixes": [{"from": "idle", "to": "idle", "duration": -0.2}]})",
     "/mixes/0/duration", "must not be negative"},
    {"mix without duration",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1}},
        "mixes": [{"from": "idle", "to": "idle"}]})",
     "/mixes/0", "missing required key 'duration'"},
    {"second mix for a pair",
     R"({"version": 1, "bones": [{"name": "root"}], "animations": {"idle": {"duration": 1}},
        "mixes": [{"from": "idle", "to": "idle", "duration": 0.2}, {"from": "idle", "to": "idle", "duration": 0.3}]})",
     "/mixes/1", "a second mix time for 'idle' to 'idle'"},
    {"negative default mix", R"({"version": 1, "defaultMix": -1, "bones": [{"name": "root"}]})",
     "/defaultMix", "must not be negative"},
};

// Runs each row through FromText under a made-up file name. Only SkeletonDataError is caught, so
// another exception type leaking out fails the test, while ADD_FAILURE for an accepted document
// lets the remaining rows run.
TEST(SkeletonData, RefusesBadFilesNamingFilePlaceAndFault) {
    for (const BadFile& c : kBadFiles) {
        SCOPED_TRACE(c.what);
        try {
            SkeletonData::FromText(c.text, "bad.json");
            ADD_FAILURE() << "accepted";
        } catch (const SkeletonDataError& e) {
            EXPECT_EQ(e.file(), "bad.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_THAT(e.fault(), HasSubstr(c.fault));
            // what() puts file and place in front, each followed by a colon and a space, and
            // leaves the place out when it is empty: the row with version 2 must start with
            // "bad.json: /version: ", the one without a version with "bad.json: ".
            EXPECT_THAT(e.what(), StartsWith(*c.pointer ? std::string("bad.json: ") + c.pointer + ": "
                                                        : std::string("bad.json: ")));
        }
    }
}

// A file that cannot be opened gives the same exception type as bad content, with the path as it
// was passed in, so a caller needs one handler for both.
TEST(SkeletonData, MissingFileIsRefusedWithItsPath) {
    try {
        SkeletonData::LoadFile("/nonexistent/skeleton.json");
        ADD_FAILURE() << "accepted";
    } catch (const SkeletonDataError& e) {
        EXPECT_EQ(e.file(), "/nonexistent/skeleton.json");
        EXPECT_THAT(e.fault(), HasSubstr("No such file"));
    }
}

TEST(SkeletonLibrary, AcceptsOnlyAssetIdentifiers) {
    struct Case {
        const char* id;
        bool valid;
    };
    const Case cases[] = {
        {"skeletons/enemy1", true}, {"Boss_7", true},       {"a/b/c", true},       {"", false},
        {"../secret", false},       {"/etc/passwd", false}, {"skeletons/", false}, {"a//b", false},
        {"a.json", false},          {"a b", false},         {"C:\\x", false},      {"a-b", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(SkeletonLibrary::IsValidId(c.id), c.valid);
    }
    SkeletonLibrary library(WS_TEST_DATA_DIR);
    // The two failures differ in type: a malformed identifier gives std::invalid_argument, while a
    // well-formed one with no file behind it gives the loader's SkeletonDataError. Neither may
    // leave an entry in the cache, hence the size of 0.
    EXPECT_THROW(library.Get("../skeletons/test_dummy"), std::invalid_argument);
    EXPECT_THROW(library.Get("skeletons/none"), SkeletonDataError);
    EXPECT_EQ(library.size(), 0u);
}

// Uses the library the engine owns, so the folder comes from the engine's settings and not from
// the test data directory.
TEST(SkeletonLibrary, LoadsOnceUnderTheEnginesAssetsFolder) {
    engine::Engine engine;
    auto& library = engine.skeletons().library();
    EXPECT_EQ(library.assetsDir(), engine.settings().assetsDir);
    // first is held while second is requested, so equal addresses mean one shared object and not
    // memory that was freed and used again.
    auto first = library.Get("skeletons/pet1");
    auto second = library.Get("skeletons/pet1");
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(library.size(), 1u);
}

}  // namespace

/*
 * Writes small JSON path files into a temporary assets folder, loads them through PathLibrary and
 * checks what comes out: lengths, lookup by name, and the file, place and fault reported for bad
 * input. PathFolder supplies the folder and the Resources that reads it, and OnePath supplies the
 * text of a file with a single path. Further tests load into a library that is already filled,
 * gather faults without throwing, and reach the library through an Engine. Those last ones also
 * depend on the shipped assets under WS_ASSETS_DIR or the engine's default settings.
 */
#include "engine/Engine.h"
#include "engine/math/CatmullRom.h"
#include "engine/path/PathLibrary.h"
#include "engine/resource/DataError.h"
#include "engine/resource/Resources.h"
#include "tests/engine/platform/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::DataError;
using engine::PathLibrary;
using engine::Resources;
using engine::Vector3;
using ::testing::HasSubstr;
using ws_test::TempFolder;

using Files = std::vector<std::pair<std::string, std::string>>;

// An assets folder with a "paths" folder holding the given files.
struct PathFolder {
    // The body runs after both members are built, so resources is given its root before any path
    // file exists. The "paths" folder is made even for an empty list of files.
    explicit PathFolder(const Files& files) {
        std::filesystem::create_directories(folder / "paths");
        for (const auto& [name, text] : files) folder.Write("paths/" + name, text);
    }
    // Does not catch what LoadFolder throws: the refusal tests wait for that DataError.
    PathLibrary Load() const {
        PathLibrary library;
        library.LoadFolder(resources, "paths");
        return library;
    }
    // Must stay declared before resources, whose initializer calls folder.path(); members are
    // built in the order they are declared.
    TempFolder folder;
    Resources resources{folder.path()};
};

// Splices both arguments in as raw JSON text, unchecked, so a caller can break the file on
// purpose. OnePath("[0, 0]", "[]") gives a path named "P" with no points, and text after the
// closing bracket of points can even add a second "points" key.
std::string OnePath(const std::string& start, const std::string& points) {
    return R"({"version": 1, "paths": [{"name": "P", "start": )" + start + R"(, "points": )" +
           points + "}]}";
}

TEST(PathLibrary, StraightPathsMeasureTheirDistance) {
    // Evenly spaced points on a line: the curve through them is the line itself. (Unevenly spaced
    // ones would make the curve double back, and its length would exceed the distance.)
    PathFolder folder(Files{{"a.json", R"({"version": 1, "paths": [
        {"name": "Diagonal", "start": [0, 0], "points": [[3, 4]]},
        {"name": "Steps", "start": [-3, 1], "points": [[-1, 1], [1, 1], [3, 1]]},
        {"name": "Deep", "start": [0, 0, 9], "points": [[0, 2, -9]]},
        {"name": "Still", "start": [1, 1], "points": [[1, 1]]}]})"}});
    const PathLibrary library = folder.Load();
    // A 3-4-5 triangle: from (0, 0) to (3, 4) is sqrt(9 + 16) = 5.
    EXPECT_NEAR(library.Get("Diagonal").length, 5.0f, 1e-5f);
    // The start counts as the first point: x goes -3, -1, 1, 3, three legs of 2 each. Without the
    // leg from the start the length would be 4.
    EXPECT_NEAR(library.Get("Steps").length, 6.0f, 1e-5f);
    EXPECT_NEAR(library.Get("Deep").length, 2.0f, 1e-5f);  // depth is not travelled
    // Compared exactly, without a tolerance: a curve between two equal points has nowhere to go,
    // so not even a rounding remainder is accepted.
    EXPECT_EQ(library.Get("Still").length, 0.0f);
    // Length ignores z, but the start has to keep it: the 9 from the file must still be there.
    EXPECT_EQ(library.Get("Deep").start, Vector3(0, 0, 9));
}

// Pins the length to the sampled curve from three sides: equal to the same sampling done here,
// longer than the straight legs, and shorter than a fine sampling. A change in the sample count or
// in the handling of the start breaks at least one of them.
TEST(PathLibrary, CurvedPathMeasuresTheTenSampleCurveFromItsStart) {
    PathFolder folder(Files{{"a.json", OnePath("[-5, 6]", "[[-2, 4], [2, 2], [5, 0], [0, -6]]")}});
    const PathLibrary library = folder.Load();
    const engine::WaypointPath& path = library.Get("P");
    EXPECT_EQ(path.start, Vector3(-5, 6));
    // ASSERT rather than EXPECT, because the next line reads points[3].
    ASSERT_EQ(path.points.size(), 4u);
    EXPECT_EQ(path.points[3], Vector3(0, -6));

    // The start goes in front of the four points, since the path keeps it apart from them while
    // the curve runs through all five.
    const std::vector<Vector3> curve = {{-5, 6}, {-2, 4}, {2, 2}, {5, 0}, {0, -6}};
    EXPECT_NEAR(path.length, engine::catmull_rom::Length(curve, 10), 1e-4f);
    // The samples pass through every point, so the sampled curve is longer than the straight legs
    // and shorter than a finer sampling of the same curve; both gaps are well above rounding.
    float legs = 0.0f;
    // Starts at 1 so that each point is paired with the one before it. The four legs are about
    // 3.61, 4.47, 3.61 and 7.81, together about 19.49; the first, from the start, is what the last
    // check below would miss.
    for (size_t i = 1; i < curve.size(); ++i) legs += Vector3::Distance(curve[i - 1], curve[i]);
    EXPECT_GT(path.length, legs + 0.1f);
    EXPECT_LT(path.length, engine::catmull_rom::Length(curve, 200) - 1e-3f);
    // Leaving out the leg from the start would fall well short.
    EXPECT_GT(path.length,
              engine::catmull_rom::Length({curve.begin() + 1, curve.end()}, 10) + 3.0f);
}

TEST(PathLibrary, LooksPathsUpByNameAcrossFiles) {
    // The names are spread over two files, and the file with no paths is still a good one. The
    // text file is not JSON, so the load would fail if it were parsed as a path file.
    PathFolder folder(Files{{"b.json", OnePath("[0, 0]", "[[1, 0]]")},
                            {"a.json", R"({"version": 1, "paths": [
                           {"name": "Zig", "start": [0, 0], "points": [[1, 1]]},
                           {"name": "EnterLeftS", "start": [0, 0], "points": [[2, 0]]}]})"},
                            {"empty.json", R"({"version": 1, "paths": []})"},
                            {"readme.txt", "not a path file"}});
    const PathLibrary library = folder.Load();
    // Names come back sorted, not in file or definition order: "Zig" stands before "EnterLeftS" in
    // a.json but ends up last.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"EnterLeftS", "P", "Zig"}));
    ASSERT_NE(library.Find("Zig"), nullptr);
    EXPECT_EQ(library.Find("Zig")->name, "Zig");
    // Compares addresses: both lookups must hand out the same stored path, not copies.
    EXPECT_EQ(&library.Get("Zig"), library.Find("Zig"));
    // Lookup is case-sensitive, and a name that is not there gives null from Find where Get
    // throws.
    EXPECT_EQ(library.Find("zig"), nullptr);
    EXPECT_EQ(library.Find(""), nullptr);
    try {
        library.Get("EnterRightS");
        // Reached only if Get returned. Without it a lookup that wrongly succeeds would pass
        // unnoticed, as the check in the handler would not run.
        ADD_FAILURE() << "found a path that is not there";
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), HasSubstr("'EnterRightS'"));
    }
}

// Runs a table of folders through the loader. The first three rows must load; each of the others
// must throw a DataError naming the right file, the exact place and a fault containing the given
// words.
TEST(PathLibrary, LoaderRefusesBadFilesNamingFilePlaceAndFault) {
    struct Case {
        const char* label;
        Files files;
        const char* file;  // the file named in the error; empty for a good folder
        // Path to the offending value, with array indexes counted from 0: "/paths/0/points/2/0" is
        // the first coordinate of the third point of the first path. Empty means the whole
        // document. Malformed JSON has no such path, so a line and column stand here instead.
        const char* pointer;
        // A part of the message, not all of it, so the wording around it may change.
        const char* fault;
    };
    // Points in the table are picked to show where a fault is pinned. The malformed text is 25
    // characters long, so its error sits at column 26, just past the end. In the last row b.json
    // is written first but is still the one blamed, so the files must be taken in name order and
    // not in the order they were written.
    const Case cases[] = {
        {"flat point", {{"a.json", OnePath("[0, 0]", "[[1, 2]]")}}, "", "", ""},
        {"deep point", {{"a.json", OnePath("[0, 0, 1]", "[[1, 2.5, -1e3]]")}}, "", "", ""},
        {"no paths", {{"a.json", R"({"version": 1, "paths": []})"}}, "", "", ""},
        {"malformed", {{"a.json", R"({"version": 1, "paths": [)"}}, "a.json", "line 1, column 26",
         "malformed JSON"},
        {"not an object", {{"a.json", "[]"}}, "a.json", "", "expected an object"},
        {"no version", {{"a.json", R"({"paths": []})"}}, "a.json", "/version", "missing"},
        {"text version",
         {{"a.json", R"({"version": "1", "paths": []})"}},
         "a.json",
         "/version",
         "expected an integer, found string"},
        {"future version",
         {{"a.json", R"({"version": 2, "paths": []})"}},
         "a.json",
         "/version",
         "unsupported version 2"},
        {"no paths", {{"a.json", R"({"version": 1})"}}, "a.json", "/paths", "missing"},
        {"paths object",
         {{"a.json", R"({"version": 1, "paths": {}})"}},
         "a.json",
         "/paths",
         "expected an array"},
        {"unknown top field",
         {{"a.json", R"({"version": 1, "paths": [], "path": []})"}},
         "a.json",
         "/path",
         "unknown field 'path'"},
        {"path not object",
         {{"a.json", R"({"version": 1, "paths": [3]})"}},
         "a.json",
         "/paths/0",
         "expected a path object"},
        {"no name",
         {{"a.json", R"({"version": 1, "paths": [{"start": [0, 0], "points": [[1, 1]]}]})"}},
         "a.json",
         "/paths/0/name",
         "missing"},
        {"number name",
         {{"a.json",
           R"({"version": 1, "paths": [{"name": 7, "start": [0, 0], "points": [[1, 1]]}]})"}},
         "a.json",
         "/paths/0/name",
         "expected a string, found number"},
        {"empty name",
         {{"a.json",
           R"({"version": 1, "paths": [{"name": "", "start": [0, 0], "points": [[1, 1]]}]})"}},
         "a.json",
         "/paths/0/name",
         "empty name"},
        {"unknown path field",
         {{"a.json",
           R"({"version": 1, "paths": [{"name": "P", "start": [0, 0], "points": [[1, 1]], "speed": 2}]})"}},
         "a.json",
         "/paths/0/speed",
         "unknown field 'speed'"},
        {"no start",
         {{"a.json", R"({"version": 1, "paths": [{"name": "P", "points": [[1, 1]]}]})"}},
         "a.json",
         "/paths/0/start",
         "missing"},
        {"short start",
         {{"a.json", OnePath("[0]", "[[1, 1]]")}},
         "a.json",
         "/paths/0/start",
         "expected 2 or 3 coordinates, found 1"},
        {"long point",
         {{"a.json", OnePath("[0, 0]", "[[1, 1, 1, 1]]")}},
         "a.json",
         "/paths/0/points/0",
         "expected 2 or 3 coordinates, found 4"},
        {"text coordinate",
         {{"a.json", OnePath(R"([0, "1"])", "[[1, 1]]")}},
         "a.json",
         "/paths/0/start/1",
         "expected a number, found string"},
        {"null coordinate",
         {{"a.json", OnePath("[0, 0]", "[[1, 1], [2, 2], [null, 3]]")}},
         "a.json",
         "/paths/0/points/2/0",
         "expected a number, found null"},
        {"boolean coordinate",
         {{"a.json", OnePath("[0, 0]", "[[true, 1]]")}},
         "a.json",
         "/paths/0/points/0/0",
         "expected a number, found boolean"},
        {"coordinate far off the field",
         {{"a.json", OnePath("[1e39, 0]", "[[1, 1]]")}},
         "a.json",
         "/paths/0/start/0",
         "must be between -1000 and 1000"},
        {"no points",
         {{"a.json", R"({"version": 1, "paths": [{"name": "P", "start": [0, 0]}]})"}},
         "a.json",
         "/paths/0/points",
         "missing"},
        {"zero points",
         {{"a.json", OnePath("[0, 0]", "[]")}},
         "a.json",
         "/paths/0/points",
         "at least one point"},
        {"flat point list",
         {{"a.json", OnePath("[0, 0]", "[1, 1]")}},
         "a.json",
         "/paths/0/points/0",
         "expected a point [x, y], found number"},
        {"points object",
         {{"a.json", OnePath("[0, 0]", "{}")}},
         "a.json",
         "/paths/0/points",
         "expected an array of points"},
        {"repeated key",
         {{"a.json", OnePath("[0, 0]", R"([[1, 1]], "points": [[2, 2]])")}},
         "a.json",
         "/paths/0/points",
         "duplicate key 'points'"},
        {"duplicate in a file",
         {{"a.json", R"({"version": 1, "paths": [
             {"name": "P", "start": [0, 0], "points": [[1, 1]]},
             {"name": "Q", "start": [0, 0], "points": [[1, 1]]},
             {"name": "P", "start": [0, 0], "points": [[2, 2]]}]})"}},
         "a.json",
         "/paths/2/name",
         "duplicate path name 'P', first defined in "},
        {"duplicate across files",
         {{"b.json", OnePath("[0, 0]", "[[1, 1]]")}, {"a.json", OnePath("[5, 5]", "[[1, 1]]")}},
         "b.json",
         "/paths/0/name",
         "a.json at /paths/0"},
    };
    for (const Case& c : cases) {
        // Adds the label to any failure below; all rows share the same checks, so the line alone
        // would not tell which row broke.
        SCOPED_TRACE(c.label);
        // A new folder for each row, so files of one row cannot turn up as duplicates in the next.
        PathFolder folder(c.files);
        if (std::string(c.file).empty()) {
            EXPECT_NO_THROW(folder.Load());
            continue;
        }
        try {
            folder.Load();
            // A load that returns normally skips the handler and its checks, so it has to be
            // failed here.
            ADD_FAILURE() << "accepted a bad path file";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), folder.folder / ("paths/" + std::string(c.file)));
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_THAT(e.fault(), HasSubstr(c.fault));
        }
    }
}

// Loading is all or nothing: a.json in the bad folder is fine by itself, yet its path "Other" must
// not appear while b.json next to it is refused.
TEST(PathLibrary, LoadReplacesTheLibraryOnlyWhenEveryFileIsGood) {
    PathFolder good(Files{{"a.json", OnePath("[0, 0]", "[[1, 0]]")}});
    PathLibrary library = good.Load();
    const engine::WaypointPath* before = library.Find("P");
    PathFolder bad(Files{{"a.json", R"({"version": 1, "paths": [{"name": "Other", "start": [0, 0],
                                   "points": [[1, 1]]}]})"},
                         {"b.json", OnePath("[0, 0]", "[]")}});
    EXPECT_THROW(library.LoadFolder(bad.resources, "paths"), DataError);
    EXPECT_EQ(library.Names(), std::vector<std::string>{"P"});
    // The same address as before the failed load, so the old entry was left in place and not
    // merely rebuilt with equal contents.
    EXPECT_EQ(library.Find("P"), before);

    // With the bad file gone the same Resources object loads, so the folder is read again on each
    // call. The result holds "Other" without "P": a load replaces the library and does not merge.
    // From here on the pointer in before must not be used.
    std::filesystem::remove(bad.folder / "paths/b.json");
    library.LoadFolder(bad.resources, "paths");
    EXPECT_EQ(library.Names(), std::vector<std::string>{"Other"});
}

TEST(PathLibrary, CheckListsTheFirstFaultOfEveryBadFile) {
    // c.json is good when taken alone; it is at fault because a.json already defined "P". So the
    // check must carry names from file to file, and go on after b.json fails.
    PathFolder folder(Files{{"a.json", OnePath("[0, 0]", "[[1, 1]]")},
                            {"b.json", OnePath("[0, 0]", "[]")},
                            {"c.json", OnePath("[0, 0]", "[[1, 1]]")},
                            {"d.json", "{"}});
    const auto faults = PathLibrary::CheckFolder(folder.resources, "paths");
    // Stops here on a wrong count, since the lines below index the list up to 2.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0].file(), folder.folder / "paths/b.json");
    EXPECT_EQ(faults[1].file(), folder.folder / "paths/c.json");
    EXPECT_THAT(faults[1].fault(), HasSubstr("duplicate path name 'P'"));
    EXPECT_EQ(faults[2].file(), folder.folder / "paths/d.json");
    EXPECT_TRUE(PathLibrary::CheckFolder(Resources(WS_ASSETS_DIR), "paths").empty());
    // A folder that does not exist gives one fault, not an empty list that would read as "all
    // good".
    EXPECT_EQ(PathLibrary::CheckFolder(folder.resources, "Missing").size(), 1u);
}

TEST(PathLibrary, EngineReadsTheShippedPathsWhenFirstAsked) {
    engine::Engine engine;
    // The reference stays in use across the second paths() call below, so the engine must hold the
    // library rather than build a new one for each call.
    const engine::WaypointPath& path = engine.paths().Get("StraightDown");
    EXPECT_NEAR(path.length, 16.0f, 1e-4f);
    EXPECT_NE(engine.paths().Find("EnterLeftS"), nullptr);
}

// The constructor has to succeed with a bad path folder, since paths are read on request. The bad
// assets folder therefore holds just two files: the broken a.json and a copy of the real layer
// file.
TEST(PathLibrary, EngineRefusesABadPathFolderEveryTimeItIsAsked) {
    PathFolder bad(Files{{"a.json", OnePath("[0, 0]", "[]")}});
    // The engine needs its layer file to start; only the paths are bad here.
    std::filesystem::create_directories(bad.folder.path() / std::filesystem::path("physics"));
    std::filesystem::copy_file(std::string(WS_ASSETS_DIR) + "/physics/layers.json",
                               bad.folder.path() / std::filesystem::path("physics/layers.json"));
    engine::EngineSettings settings;
    settings.assetsDir = bad.folder.path();
    engine::Engine engine(settings);
    EXPECT_THROW(engine.paths(), DataError);
    // Asked twice because the first failure must not leave an empty library behind that a second
    // call would hand out as if it had loaded.
    EXPECT_THROW(engine.paths(), DataError);
}

}  // namespace

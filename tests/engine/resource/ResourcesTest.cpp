/*
 * Checks how Resources turns identifiers into files under one asset folder, and what it throws
 * when it can't. Each test writes small files into a fresh temporary folder through the fixture,
 * then lists or loads them by identifier. Two kinds of failure are kept apart throughout: a
 * malformed identifier or extension gives std::invalid_argument, while a missing or faulty asset
 * gives a DataError that carries the file and, for JSON, the place.
 */
#include "engine/platform/Log.h"
#include "engine/resource/DataError.h"
#include "engine/resource/ParseJson.h"
#include "engine/resource/Resources.h"
#include "tests/engine/platform/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::DataError;
using engine::Resources;
using ::testing::HasSubstr;
using ws_test::TempFolder;

// The assets live in <temp>/assets; the temp folder itself stands for everything outside them.
class ResourcesTest : public ::testing::Test {
  protected:
    // The path is handed over before the directory exists; the body creates it, so every test
    // starts with an empty assets folder.
    ResourcesTest() : resources(folder / "assets") {
        std::filesystem::create_directory(folder / "assets");
    }

    // Returns the path of the written file, which the JSON test compares with DataError::file().
    std::string Asset(const std::string& relative, const std::string& bytes) {
        return folder.Write("assets/" + relative, bytes);
    }

    // Must stay declared before resources: members are initialised in this order, and resources is
    // built from a path inside folder.
    TempFolder folder;
    Resources resources;
};

TEST_F(ResourcesTest, OnlyIdentifiersNameAssets) {
    struct Case {
        std::string id;
        bool ok;
    };
    // The NUL case passes its length of 3 explicitly; built from the bare literal, the string
    // would end at the NUL and become "a", a valid identifier.
    const Case cases[] = {
        {"Maps/Map1", true},
        {"Data", true},
        {"MapsEndLess/10", true},
        {"a_b/C_9/x", true},
        {"../x", false},
        {"/etc/passwd", false},
        {"a//b", false},
        {"a.b", false},
        {"", false},
        {"a/", false},
        {"/a", false},
        {"Maps/../Data", false},
        {"a b", false},
        {"a\\b", false},
        {"caf\xC3\xA9", false},
        {std::string("a\0b", 3), false},
        {"Maps/Map1.json", false},
        {"~/x", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::IsIdentifier(c.id), c.ok) << c.id;
}

// A refused identifier is never looked up as a path, even when a file of that name is there.
TEST_F(ResourcesTest, RefusedIdentifiersNeverReachAFile) {
    // Each decoy sits where a plain path join would find it: "../outside" plus ".json" leads out
    // of assets to this file, and "sub//x" leads to sub/x.txt. Being merely absent therefore can't
    // explain a refusal.
    folder.Write("outside.json", "{}");
    Asset("a.b.json", "{}");
    Asset("sub/x.txt", "x");
    for (std::string id : {"../outside", "a.b", "sub//x", "/sub/x", ""}) {
        EXPECT_THROW(resources.Exists(id, ".json"), std::invalid_argument) << id;
        EXPECT_THROW(resources.LoadJson(id), std::invalid_argument) << id;
        EXPECT_THROW(resources.LoadText(id), std::invalid_argument) << id;
        EXPECT_THROW(resources.ListFolder(id, ".json"), std::invalid_argument) << id;
    }
    // The extension is checked as well, so a valid identifier doesn't let a path or an empty
    // extension through.
    EXPECT_THROW(resources.Exists("sub/x", "/../../outside.json"), std::invalid_argument);
    EXPECT_THROW(resources.Exists("sub/x", ""), std::invalid_argument);
    EXPECT_TRUE(resources.Exists("sub/x", ".txt"));
    EXPECT_FALSE(resources.Exists("sub/x", ".json"));
    EXPECT_FALSE(resources.Exists("sub", ".json"));
}

TEST_F(ResourcesTest, ListingIsFlatInByteOrderOfIdentifiers) {
    // Byte order puts digits before capitals, then the underscore, then small letters, and
    // compares "10" as text, so it falls between "1" and "2".
    for (const char* name : {"10", "2", "1", "a", "B", "_x"})
        Asset(std::string("F/") + name + ".json", "{}");
    Asset("F/notes.txt", "");
    Asset("F/deeper/3.json", "{}");
    // A directory with a matching extension is not an asset and must stay out of the list.
    std::filesystem::create_directory(folder / "assets/F/dir.json");
    Asset("F/bad name.json", "{}");
    Asset("F/Map1.old.json", "{}");
    Asset("F/Map1.json~", "{}");

    engine::Log::SetQuiet(true);
    const auto ids = resources.ListFolder("F", ".json");
    engine::Log::SetQuiet(false);
    EXPECT_EQ(ids, (std::vector<std::string>{"F/1", "F/10", "F/2", "F/B", "F/_x", "F/a"}));
    EXPECT_EQ(resources.ListFolder("F", ".txt"), std::vector<std::string>{"F/notes"});
    EXPECT_EQ(resources.ListFolder("F/deeper", ".json"), std::vector<std::string>{"F/deeper/3"});

    // A missing folder is an error, not an empty list.
    try {
        resources.ListFolder("Missing", ".json");
        ADD_FAILURE() << "listed a missing folder";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file(), folder / "assets/Missing");
    }
}

TEST_F(ResourcesTest, TextResourcePrefersTxtThenXmlThenJson) {
    Asset("OnlyJson.json", "j");
    Asset("XmlAndJson.xml", "x");
    Asset("XmlAndJson.json", "j");
    Asset("All.txt", "t");
    Asset("All.xml", "x");
    Asset("All.json", "j");
    // The directory DirXml.xml doesn't count as the xml candidate, so the search goes on to the
    // json file.
    std::filesystem::create_directories(folder / "assets/DirXml.xml");
    Asset("DirXml.json", "j");
    EXPECT_EQ(resources.LoadText("OnlyJson"), "j");
    EXPECT_EQ(resources.LoadText("XmlAndJson"), "x");
    EXPECT_EQ(resources.LoadText("All"), "t");
    EXPECT_EQ(resources.LoadText("DirXml"), "j");
    try {
        resources.LoadText("Data");
        ADD_FAILURE() << "found a text resource that is not there";
    } catch (const DataError& e) {
        EXPECT_THAT(e.what(), HasSubstr("Data.txt"));
        EXPECT_THAT(e.what(), HasSubstr("Data.xml"));
        EXPECT_THAT(e.what(), HasSubstr("Data.json"));
    }
}

TEST_F(ResourcesTest, JsonFaultsNameTheFileAndThePlace) {
    // The root's pointer is empty and each further level adds "/0", so 128 of them point at the
    // 129th nested array, the first one too deep.
    std::string deepPointer;
    for (int i = 0; i < engine::kMaxJsonDepth; ++i) deepPointer += "/0";
    struct Case {
        std::string text;
        std::string pointer;  // or the line and column of malformed JSON
        const char* fault;
    };
    // In the trailing case column 12 is the "a" of "trailing", where the word stops matching the
    // literal "true". In the last case the key "a/b~" is escaped as JSON Pointer demands: "~"
    // becomes "~0" and "/" becomes "~1".
    const Case cases[] = {
        {"{\n  \"a\": 1,\n  \"b\": \n}", "line 4, column 1", "malformed JSON"},
        {"", "line 1, column 1", "malformed JSON"},
        {"{\"a\": 1} trailing", "line 1, column 12", "expected end of input"},
        {"[1e400]", "/0", "the number 1e400 is beyond the range of a double"},
        {"{\"a\": {\"b\": -1e999}}", "/a/b", "the number -1e999 is beyond"},
        {std::string(200, '[') + std::string(200, ']'), deepPointer, "nested deeper than 128"},
        {"{\"a\": 1, \"a\": 2}", "/a", "duplicate key 'a'"},
        {"{\"a\": [{\"x\": 1}, [0, {\"y\": 1, \"y\": 2}]]}", "/a/1/1/y", "duplicate key 'y'"},
        {"{\"a/b~\": {\"k\": [], \"k\": {}}}", "/a~1b~0/k", "duplicate key 'k'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case overwrites the same Bad.json, so this also relies on LoadJson reading the
        // file anew on each call.
        const std::string file = Asset("Bad.json", c.text);
        try {
            resources.LoadJson("Bad");
            ADD_FAILURE() << "accepted bad JSON";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_THAT(e.fault(), HasSubstr(c.fault));
        }
    }
    // Equal keys in different objects are fine.
    Asset("Good.json", "{\"a\": {\"k\": 1}, \"b\": {\"k\": 2}, \"c\": [{\"k\": 3}, {\"k\": 4}]}");
    EXPECT_EQ(resources.LoadJson("Good")["c"][1]["k"], 4);
    EXPECT_THROW(resources.LoadJson("Missing"), DataError);
}

}  // namespace

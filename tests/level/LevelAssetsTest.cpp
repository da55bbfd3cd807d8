/*
 * Checks how level JSON becomes a DataMap, and how assets are found and read through a
 * LevelSource. Parse takes text and a file name and either returns the map or throws a
 * LevelAssetError that names the file, the place and the fault. LevelAssets adds loading by level
 * number or by folder on top of two callbacks, readText and listFolder. Most tests supply text or
 * an in-memory source, while the last one uses FolderSource on a real temporary directory.
 */
#include "level/LevelAssets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Parse gets this only to name the asset in its errors. Nothing is read from disk under this name.
constexpr const char* kFile = "Maps/Map3.json";

// A level around one wave, so each case below differs from a good asset in one place.
std::string WithWave(const std::string& wave) {
    // The text is pasted between the brackets as it is, so a case can pass two waves separated by
    // a comma. The duplicate key case does so, which is why its fault is at /Waves/1 and not
    // /Waves/0.
    return R"({"version": 1, "lsDataInfoEnemy": {"enemy3": {"Speed": 3, "Delay": 0.4, "Health": 6}},
              "Waves": [)" +
           wave + "]}";
}

// Places are written as JSON paths with indexes from 0, while malformed text is placed by line and
// column counted from 1. In the trailing comma case the opening bracket of Waves is column 25, the
// empty wave takes 26 and 27, the comma 28, and the parser gives up at the closing bracket in 29.
// Range limits are inclusive: a ShotSpeed of 0.5 or 2 loads, while 0.49 and 2.01 are refused. A
// CountEnemy of 3000000000 does not fit a 32-bit int, so it is reported as out of range before the
// limit of 100 comes into play.
TEST(LevelAssetsTest, RefusesBadInputNamingFilePlaceAndFault) {
    struct Case {
        std::string text;
        std::string fault;  // empty: the asset loads
    } cases[] = {
        {R"({"version": 1, "Waves": [{}]})", ""},
        {WithWave(R"({"TypeEnemy": "enemy3", "posStart": [-2, 9], "Items": []})"), ""},
        {"", "malformed JSON"},
        {R"({"version": 1, "Waves": [{},]})", "line 1, column 29: malformed JSON"},
        {WithWave(R"({"Delay": 1e400})"),
         "/Waves/0/Delay: the number 1e400 is beyond the range of a double"},
        {"[1, 2]", "the document must be a JSON object"},
        {R"({"Waves": []})", "/version: required field is missing"},
        {R"({"version": "1", "Waves": []})", "/version: must be a whole number, not string \"1\""},
        {R"({"version": 2, "Waves": []})", "/version: version 2 is not one this game reads"},
        {R"({"version": 1})", "/Waves: required field is missing"},
        {R"({"version": 1, "Waves": {}})", "/Waves: must be an array of waves"},
        {R"({"version": 1, "Wave": [], "Waves": []})", "/Wave: unknown field"},
        {R"({"version": 1, "Name": 7, "Waves": []})", "/Name: must be a string, not number 7"},
        {WithWave("3"), "/Waves/0: must be an object, not number 3"},
        {WithWave(R"({"CountEnmy": 3})"), "/Waves/0/CountEnmy: unknown field"},
        {WithWave(R"({"CountEnemy": "3"})"), "/Waves/0/CountEnemy: must be a whole number"},
        {WithWave(R"({"CountEnemy": 2.5})"), "/Waves/0/CountEnemy: must be a whole number"},
        {WithWave(R"({"CountEnemy": -1})"), "/Waves/0/CountEnemy: must be 0 or more, not -1"},
        {WithWave(R"({"CountEnemy": 3000000000})"), "/Waves/0/CountEnemy: is out of range"},
        // A wave of a billion enemies with no spacing, or an enemy that crosses the field in a
        // frame, would stall the game: refused with the limit.
        {WithWave(R"({"CountEnemy": 1000000000})"), "/Waves/0/CountEnemy: must be at most 100"},
        {R"({"version": 1, "lsDataInfoEnemy": {"enemy3": {"Speed": 1e9, "Delay": 0, "Health": 2}},
             "Waves": []})",
         "/lsDataInfoEnemy/enemy3/Speed: must be at most 50"},
        {WithWave(R"({"CountLoop": -2})"), "/Waves/0/CountLoop: must be -1 or more, not -2"},
        {WithWave(R"({"Delay": -0.5})"), "/Waves/0/Delay: must be 0 or more, not -0.5"},
        {WithWave(R"({"IsBoss": "yes"})"), "/Waves/0/IsBoss: must be true or false"},
        {WithWave(R"({"TypeEnemy": "enemy27"})"),
         "/Waves/0/TypeEnemy: \"enemy27\" is not an enemy kind (enemy1 to enemy26)"},
        {WithWave(R"({"TypeEnemy": 2})"),
         "/Waves/0/TypeEnemy: must be an enemy kind written as a string"},
        {WithWave(R"({"TypeWave": "Path4"})"), "/Waves/0/TypeWave: \"Path4\" is not a wave tag"},
        {WithWave(R"({"Items": "Upgrade"})"), "/Waves/0/Items: must be an array of pickup names"},
        {WithWave(R"({"Items": ["Upgrade", "Shild"]})"),
         "/Waves/0/Items/1: \"Shild\" is not a pickup (Pet1, Pet2, Upgrade"},
        {WithWave(R"({"posStart": [1]})"), "/Waves/0/posStart: must be [x, y]"},
        {WithWave(R"({"posStart": [1, 2.5]})"), "/Waves/0/posStart/1: must be a whole number"},
        {WithWave(R"({}, {"CountEnemy": 1, "CountEnemy": 2})"),
         "/Waves/1/CountEnemy: duplicate key 'CountEnemy'"},
        {R"({"version": 1, "lsDataInfoEnemy": [], "Waves": []})",
         "/lsDataInfoEnemy: must be an object keyed by enemy kind"},
        {R"({"version": 1, "lsDataInfoEnemy": {"enemy0": {}}, "Waves": []})",
         "/lsDataInfoEnemy/enemy0: \"enemy0\" is not an enemy kind"},
        {R"({"version": 1, "lsDataInfoEnemy": {"enemy3": {"Speed": 3, "Delay": 1}}, "Waves": []})",
         "/lsDataInfoEnemy/enemy3/Health: required field is missing"},
        {R"({"version": 1, "lsDataInfoEnemy": {"enemy3": {"Speed": "fast", "Delay": 1, "Health": 2}},
             "Waves": []})",
         "/lsDataInfoEnemy/enemy3/Speed: must be a number, not string \"fast\""},
        {R"({"version": 1, "lsDataInfoEnemy": {"enemy3": {"Speed": 1, "Delay": 1, "Health": 2},
             "enemy3": {"Speed": 2, "Delay": 1, "Health": 2}}, "Waves": []})",
         "/lsDataInfoEnemy/enemy3: duplicate key 'enemy3'"},
        {R"({"version": 1, "Boss": {"typeBoss": "boss8", "Health": 500}, "Waves": []})",
         "/Boss/typeBoss: \"boss8\" is not a boss kind (boss1 to boss7)"},
        {R"({"version": 1, "Boss": {"typeBoss": "boss2"}, "Waves": []})",
         "/Boss/Health: required field is missing"},
        // The level's shot speed: from shots that crawl to shots that cannot be dodged.
        {R"({"version": 1, "ShotSpeed": 0.5, "Waves": []})", ""},
        {R"({"version": 1, "ShotSpeed": 2, "Waves": []})", ""},
        {R"({"version": 1, "ShotSpeed": 0.49, "Waves": []})",
         "/ShotSpeed: must be 0.5 or more, not 0.49"},
        {R"({"version": 1, "ShotSpeed": 2.01, "Waves": []})",
         "/ShotSpeed: must be at most 2 (faster cannot be dodged), not 2.01"},
        {R"({"version": 1, "ShotSpeed": "fast", "Waves": []})",
         "/ShotSpeed: must be a number, not string \"fast\""},
    };
    // A case can go wrong in two ways and both are caught: text that loads although a fault was
    // expected fails after Parse, and text refused although it should load fails in the handler.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            LevelAssets::Parse(c.text, kFile);
            EXPECT_EQ(c.fault, "") << "accepted";
        } catch (const LevelAssetError& e) {
            std::string what = e.what();
            EXPECT_NE(c.fault, "") << what;
            // rfind with position 0 can match only at the start, so this asks whether the message
            // begins with the file name.
            EXPECT_EQ(what.rfind(std::string(kFile) + ": ", 0), 0u) << what;
            // Looks for the fault anywhere in the message, so a case may give just the telling
            // part, such as "must be a whole number", and leave out the rest.
            EXPECT_NE(what.find(c.fault), std::string::npos) << what;
        }
    }
}

// Parse accepts a wave with no fields and a level with no Boss or tuning. Whether such a level can
// be played is a separate question for ValidateLevel, which for instance faults a boss wave when
// Boss.Health is 0.
TEST(LevelAssetsTest, AnEmptyWaveTakesTheDefaultsOfANewWave) {
    DataMap map = LevelAssets::Parse(R"({"version": 1, "Waves": [{}]})", kFile);
    ASSERT_EQ(map.Waves.size(), 1u);
    const WaveData& w = map.Waves[0];
    EXPECT_FALSE(w.IsBoss);
    EXPECT_EQ(w.Name, "");
    // Kinds are stored counting from 0, so a wave that names no kind has the index of enemy1.
    EXPECT_EQ(w.TypeEnemy, 0);
    EXPECT_FALSE(w.isMoveDown);
    EXPECT_EQ(w.TypeWave, TypeWave::MovePath);
    EXPECT_EQ(w.Delay, 0.0f);
    EXPECT_EQ(w.CountEnemy, 0);
    // The one number in a wave whose default is not 0. It is also the lowest value Parse accepts
    // for CountLoop.
    EXPECT_EQ(w.CountLoop, -1);
    EXPECT_FALSE(w.IsUsePath);
    EXPECT_EQ(w.posStart, (GridCell{0, 0}));
    EXPECT_EQ(w.NamePath, "");
    EXPECT_TRUE(w.Items.empty());
    EXPECT_EQ(map.Name, "");
    // A level without ShotSpeed gets 1, inside the allowed 0.5 to 2, and not the 0 that would be
    // refused if written out.
    EXPECT_EQ(map.ShotSpeed, 1.0f);
    EXPECT_EQ(map.Boss.typeBoss, TypeBoss::boss1);
    EXPECT_EQ(map.Boss.Health, 0);
}

// The JSON keys tuning by kind name, in any order, but the map holds a list indexed by kind. Here
// enemy26 comes first in the text and still lands at index 25, with enemy3 at index 2.
TEST(LevelAssetsTest, TuningByKindNameLandsAtTheKindsPosition) {
    DataMap map = LevelAssets::Parse(R"({
        "version": 1, "Name": "Forest 3", "ShotSpeed": 1.25,
        "lsDataInfoEnemy": {"enemy26": {"Speed": 2.5, "Delay": 1, "Health": 20},
                            "enemy3": {"Speed": 3, "Delay": 0.4, "Health": 6}},
        "Boss": {"typeBoss": "boss4", "Health": 900},
        "Waves": [{"Name": "opening", "TypeEnemy": "enemy26", "isMoveDown": true,
                   "TypeWave": "Move2", "Delay": 4.5, "CountEnemy": 5, "CountLoop": 2,
                   "IsUsePath": true, "posStart": [3, 1], "NamePath": "SwoopLeft",
                   "Items": ["Upgrade", "Shield"]},
                  {"IsBoss": true}]})",
                                     kFile);
    // The list has a slot for every kind however few are tuned, so indexing by kind stays in
    // range.
    ASSERT_EQ(map.lsDataInfoEnemy.size(), static_cast<size_t>(kEnemyKinds));
    for (int k = 0; k < kEnemyKinds; ++k) {
        const DataInfoEnemy& e = map.lsDataInfoEnemy[static_cast<size_t>(k)];
        if (k == ToInt(TypeEnemy::enemy3)) {
            EXPECT_EQ(e.Speed, 3.0f);
            // 0.4 has no exact binary form, so this allows for rounding. The other values, such as
            // 2.5 and 1.25, are exact and can be compared directly.
            EXPECT_FLOAT_EQ(e.Delay, 0.4f);
            EXPECT_EQ(e.Health, 6);
        } else if (k == ToInt(TypeEnemy::enemy26)) {
            EXPECT_EQ(e.Speed, 2.5f);
            EXPECT_EQ(e.Health, 20);
        } else {
            // A kind the asset leaves out keeps a slot of zeros, and ValidateLevel later reads
            // that as having no entry.
            EXPECT_EQ(e.Speed, 0.0f) << k;
            EXPECT_EQ(e.Health, 0) << k;
        }
    }
    EXPECT_EQ(map.GetHealthEnemy(TypeEnemy::enemy3), 6);
    EXPECT_EQ(map.GetHealthEnemy(TypeEnemy::enemy26), 20);
    // For an untuned kind the answer is 0 and not an exception, because its slot exists.
    EXPECT_EQ(map.GetHealthEnemy(TypeEnemy::enemy1), 0);
    EXPECT_EQ(map.Name, "Forest 3");
    EXPECT_EQ(map.ShotSpeed, 1.25f);
    EXPECT_EQ(map.Boss.typeBoss, TypeBoss::boss4);
    EXPECT_EQ(map.Boss.Health, 900);

    const WaveData& w = map.Waves.at(0);
    EXPECT_EQ(w.Name, "opening");
    // The name enemy26 becomes its index, 26 - 1 = 25.
    EXPECT_EQ(w.TypeEnemy, 25);
    EXPECT_TRUE(w.isMoveDown);
    EXPECT_EQ(w.TypeWave, TypeWave::Move2);
    EXPECT_EQ(w.Delay, 4.5f);
    EXPECT_EQ(w.CountEnemy, 5);
    EXPECT_EQ(w.CountLoop, 2);
    EXPECT_TRUE(w.IsUsePath);
    EXPECT_EQ(w.posStart, (GridCell{3, 1}));
    EXPECT_EQ(w.NamePath, "SwoopLeft");
    EXPECT_EQ(w.Items, (std::vector<TypeBonus>{TypeBonus::Upgrade, TypeBonus::Shield}));
    EXPECT_TRUE(map.Waves.at(1).IsBoss);
}

// A list built by hand may be shorter than the number of kinds. With two entries, enemy2 is index
// 1 and gives 9, while enemy3 would be index 2 and throws. A negative kind must throw as well, not
// wrap round to a huge index.
TEST(LevelAssetsTest, GetHealthEnemyRefusesAListThatBreaksTheIndexConvention) {
    DataMap map;
    map.lsDataInfoEnemy = {{3.0f, 0.5f, 4}, {3.0f, 0.5f, 9}};
    EXPECT_EQ(map.GetHealthEnemy(TypeEnemy::enemy2), 9);
    EXPECT_THROW(map.GetHealthEnemy(TypeEnemy::enemy3), std::out_of_range);
    EXPECT_THROW(map.GetHealthEnemy(static_cast<TypeEnemy>(-1)), std::out_of_range);
}

// The loader asks the source by identifier and keeps the listing's order.
TEST(LevelAssetsTest, LoadsClassicAndEndlessAssetsThroughTheSource) {
    // Keys are identifiers without the .json ending, which appears only in error messages.
    std::map<std::string, std::string> files = {
        {"Maps/Map12", R"({"version": 1, "Name": "twelve", "Waves": [{}]})"},
        {"MapsEndLess/10", R"({"version": 1, "Name": "ten", "Waves": [{}]})"},
        {"MapsEndLess/2", R"({"version": 1, "Name": "two", "Waves": [{}]})"},
        {"MapsEndLess/bad", R"({"version": 1, "Waves": 0})"},
    };
    std::vector<std::string> listing = {"MapsEndLess/2", "MapsEndLess/10"};
    LevelSource source;
    // An empty optional means that there is no such asset. LevelAssets turns it into the error
    // checked below, so a source need not throw for a missing file.
    source.readText = [&](const std::string& id) -> std::optional<std::string> {
        auto it = files.find(id);
        return it == files.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    // Captures the listing by reference, so the entry pushed at the end of the test is seen by the
    // assets object built before it.
    source.listFolder = [&](const std::string& folder) {
        return folder == "MapsEndLess" ? listing : std::vector<std::string>{"Maps/Map12"};
    };
    LevelAssets assets(source);

    EXPECT_EQ(assets.LoadClassic(12).Name, "twelve");
    try {
        assets.LoadClassic(61);
        // Reached only if nothing was thrown. Without it, a loader that returned some default
        // level would pass unnoticed.
        ADD_FAILURE() << "a missing level loaded";
    } catch (const LevelAssetError& e) {
        EXPECT_STREQ(e.what(), "Maps/Map61.json: no such level asset");
    }
    std::vector<LevelAsset> endless = assets.LoadEndless();
    ASSERT_EQ(endless.size(), 2u);
    // 2 stays ahead of 10 as the source listed them. Sorting the identifiers as text would swap
    // the two.
    EXPECT_EQ(endless[0].identifier, "MapsEndLess/2");
    // The name is the last part of the identifier, not the Name field inside the JSON, which is
    // "two" here.
    EXPECT_EQ(endless[0].name, "2");
    EXPECT_EQ(endless[0].map.Name, "two");
    EXPECT_EQ(endless[1].name, "10");
    // Classic assets come first, then the endless ones, each group in the order of its listing.
    EXPECT_EQ(assets.ListAll(),
              (std::vector<std::string>{"Maps/Map12", "MapsEndLess/2", "MapsEndLess/10"}));

    // One bad asset makes the whole load throw. The two good ones are not returned without it.
    listing.push_back("MapsEndLess/bad");
    EXPECT_THROW(assets.LoadEndless(), LevelAssetError);
}

// Identifiers come back without the root or the .json ending, and notes.txt is left out. The order
// is that of text, not of numbers: 1, 10, 2.
TEST(LevelAssetsTest, FolderSourceListsJsonAssetsInNameOrderAndStaysUnderItsRoot) {
    auto root = std::filesystem::temp_directory_path() /
                ("ws_levels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // A run that was cut short may have left a directory of the same name, and its files would
    // show up in the listing.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "MapsEndLess");
    for (const char* name : {"2.json", "10.json", "1.json", "notes.txt"})
        std::ofstream(root / "MapsEndLess" / name) << R"({"version": 1, "Waves": [{}]})";
    // This file does exist, so the refusals below are down to the form of the identifier and not
    // to a missing file.
    std::ofstream(root / "secret.json") << "{}";

    LevelSource source = FolderSource(root.string());
    EXPECT_EQ(source.listFolder("MapsEndLess"),
              (std::vector<std::string>{"MapsEndLess/1", "MapsEndLess/10", "MapsEndLess/2"}));
    // A folder that is not there lists as empty and is no error, so a source may hold only one of
    // the two kinds of level.
    EXPECT_TRUE(source.listFolder("Maps").empty());
    EXPECT_TRUE(source.readText("MapsEndLess/10").has_value());
    // A plain identifier with no file gives an empty optional, in contrast to the two below, which
    // throw.
    EXPECT_FALSE(source.readText("MapsEndLess/3").has_value());
    // The path would resolve to secret.json, still inside the root, and is refused all the same
    // because it contains a step upwards.
    EXPECT_THROW(source.readText("MapsEndLess/../secret"), LevelAssetError);
    EXPECT_THROW(source.readText("/secret"), LevelAssetError);
    // Still runs when a check above has failed, since the EXPECT macros do not end the test.
    std::filesystem::remove_all(root);
}

}  // namespace

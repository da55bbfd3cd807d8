/*
 * Checks the rules that decide whether a parsed level can be played. The tests start from one good
 * level and one catalog of known paths and bosses, change a single thing, and compare the lines
 * that come back. ValidateLevel returns faults, which RequirePlayable turns into an exception, and
 * AdviseLevel returns hints about settings that have no effect or look odd but do not stop play.
 * CheckLevelAssets runs loading and validation over everything a source lists.
 */
#include "level/LevelAssets.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Goes in front of each fault and hint, so the tests can check the prefix.
constexpr const char* kFile = "Maps/Map3.json";

// IsUsePath makes this a path wave, and NamePath must then be a path the catalog knows. CountLoop
// is set to 1 because 0 would draw advice.
WaveData PathWave(TypeEnemy kind, const char* path) {
    WaveData w;
    w.TypeEnemy = ToInt(kind);
    w.IsUsePath = true;
    w.NamePath = path;
    w.CountEnemy = 5;
    w.CountLoop = 1;
    w.Delay = 6.0f;
    return w;
}

// With neither IsUsePath, isMoveDown nor IsBoss set, a wave starts from a grid cell. The cell must
// lie within x 1 to 7 and y 1 to 4 or AdviseLevel speaks up.
WaveData CellWave(TypeEnemy kind, GridCell cell) {
    WaveData w;
    w.TypeEnemy = ToInt(kind);
    w.posStart = cell;
    w.CountEnemy = 3;
    w.Delay = 8.0f;
    return w;
}

// isMoveDown makes a falling row, which ignores the path fields, so they are left at their
// defaults.
WaveData RowWave(TypeEnemy kind) {
    WaveData w;
    w.TypeEnemy = ToInt(kind);
    w.isMoveDown = true;
    w.CountEnemy = 5;
    return w;
}

// The enemy fields stay untouched, since filling them in on a boss wave draws advice. What the
// boss is and how much health it has come from the level's Boss entry.
WaveData BossWave() {
    WaveData w;
    w.IsBoss = true;
    return w;
}

// A playable level using each kind of wave; every case breaks it in one way.
DataMap GoodLevel() {
    DataMap map;
    // A full list of zeros means that no kind is tuned. The loop then tunes just the three kinds
    // the waves below use, so a case that switches to another kind finds no entry.
    map.lsDataInfoEnemy.assign(kEnemyKinds, DataInfoEnemy{});
    for (TypeEnemy k : {TypeEnemy::enemy2, TypeEnemy::enemy3, TypeEnemy::enemy8})
        map.lsDataInfoEnemy[static_cast<size_t>(ToInt(k))] = {3.0f, 0.5f, 6};
    map.Boss = {TypeBoss::boss1, 600};
    map.Waves = {PathWave(TypeEnemy::enemy2, "SwoopLeft"), CellWave(TypeEnemy::enemy8, {4, 1}),
                 RowWave(TypeEnemy::enemy3), BossWave()};
    // A single pickup, because only the first in the list is carried and a second would draw
    // advice.
    map.Waves[0].Items = {TypeBonus::Upgrade};
    return map;
}

// Knows one path, and a template for each boss but boss7. bossMinions is left unset, which the
// validator takes to mean that a boss calls in no one.
LevelCatalog Catalog() {
    LevelCatalog catalog;
    catalog.isPathKnown = [](std::string_view name) { return name == "SwoopLeft"; };
    catalog.hasBossTemplate = [](TypeBoss kind) { return kind != TypeBoss::boss7; };
    return catalog;
}

// Passing {} for the info wipes the entry, which makes the kind count as untuned. The list must
// already be long enough for the kind, since the index is not checked.
void SetTuning(DataMap& map, TypeEnemy kind, DataInfoEnemy info) {
    map.lsDataInfoEnemy[static_cast<size_t>(ToInt(kind))] = info;
}

TEST(LevelValidatorTest, AGoodLevelHasNoFaults) {
    EXPECT_TRUE(ValidateLevel(GoodLevel(), kFile, Catalog()).empty());
}

// Each case must give exactly one fault, so a change may not upset a second rule. Waves are
// numbered from 1 in words and from 0 in the path, hence "wave 2 (/Waves/1)". Cutting the tuning
// list to 3 keeps enemy2 and enemy3, at indexes 1 and 2, and loses only enemy8 at index 7. Kind 26
// is one past the end, because enemy26 is index 25.
TEST(LevelValidatorTest, NamesEachFaultWithTheFileAndTheWave) {
    struct Case {
        const char* what;
        std::function<void(DataMap&, LevelCatalog&)> breakIt;
        std::string line;
    } cases[] = {
        {"no waves", [](DataMap& m, LevelCatalog&) { m.Waves.clear(); },
         "Maps/Map3.json: the level has no waves"},
        {"untuned kind",
         [](DataMap& m, LevelCatalog&) { m.Waves[1].TypeEnemy = ToInt(TypeEnemy::enemy5); },
         "Maps/Map3.json: wave 2 (/Waves/1): enemy5 has no entry in lsDataInfoEnemy"},
        {"tuning list too short", [](DataMap& m, LevelCatalog&) { m.lsDataInfoEnemy.resize(3); },
         "wave 2 (/Waves/1): enemy8 has no entry in lsDataInfoEnemy"},
        {"kind out of range", [](DataMap& m, LevelCatalog&) { m.Waves[1].TypeEnemy = 26; },
         "wave 2 (/Waves/1): TypeEnemy 26 is not an enemy kind"},
        {"zero speed",
         [](DataMap& m, LevelCatalog&) {
             // Delay and Health stay above 0, so the entry still counts as present and the fault
             // is about Speed alone.
             SetTuning(m, TypeEnemy::enemy3, {0.0f, 0.5f, 6});
         },
         "wave 3 (/Waves/2): enemy3 has Speed 0 in lsDataInfoEnemy; it must be above 0"},
        {"negative speed",
         [](DataMap& m, LevelCatalog&) {
             SetTuning(m, TypeEnemy::enemy3, {-1.0f, 0.5f, 6});
         },
         "enemy3 has Speed -1"},
        {"zero health",
         [](DataMap& m, LevelCatalog&) {
             // Only the health is 0. Were the whole entry zero, the message would say that it is
             // missing.
             SetTuning(m, TypeEnemy::enemy2, {3.0f, 0.5f, 0});
         },
         "wave 1 (/Waves/0): enemy2 has Health 0 in lsDataInfoEnemy"},
        {"launcher without its minions' tuning",
         [](DataMap& m, LevelCatalog&) {
             // The launcher needs tuning of its own, or that would be the fault reported.
             SetTuning(m, TypeEnemy::enemy14, {2.5f, 1.0f, 18});
             SetTuning(m, TypeEnemy::enemy2, {});
             // The first wave flew enemy2 itself. It moves to enemy3 so that enemy2 is missing
             // only as something enemy14 launches.
             m.Waves[0].TypeEnemy = ToInt(TypeEnemy::enemy3);
             m.Waves[1].TypeEnemy = ToInt(TypeEnemy::enemy14);
         },
         "wave 2 (/Waves/1): enemy2, which enemy14 launches, has no entry in lsDataInfoEnemy"},
        {"diver launcher without the divers' health",
         [](DataMap& m, LevelCatalog&) {
             SetTuning(m, TypeEnemy::enemy23, {2.5f, 1.0f, 18});
             // The delay of 1 keeps this from reading as a missing entry. Speed is 0 as well and
             // no fault is raised for it: for the kind enemy23 launches, only the health is asked
             // for.
             SetTuning(m, TypeEnemy::enemy1, {0.0f, 1.0f, 0});
             m.Waves[2].TypeEnemy = ToInt(TypeEnemy::enemy23);
         },
         "wave 3 (/Waves/2): enemy1, which enemy23 launches, has Health 0"},
        {"boss minions without health",
         [](DataMap& m, LevelCatalog& c) {
             // Minions come from the catalog and not from the level, so the map is left alone.
             // enemy4 has no tuning in GoodLevel, and the fault is placed at the boss wave that
             // would call it in.
             c.bossMinions = [](TypeBoss) { return std::vector<TypeEnemy>{TypeEnemy::enemy4}; };
             (void)m;
         },
         "wave 4 (/Waves/3): enemy4, which boss1 calls in, has no entry in lsDataInfoEnemy"},
        {"unknown path", [](DataMap& m, LevelCatalog&) { m.Waves[0].NamePath = "LoopLeft"; },
         "Maps/Map3.json: wave 1 (/Waves/0): path \"LoopLeft\" is not known"},
        {"path wave without a path", [](DataMap& m, LevelCatalog&) { m.Waves[0].NamePath = ""; },
         "wave 1 (/Waves/0): path wave without NamePath"},
        {"no path service", [](DataMap&, LevelCatalog& c) { c.isPathKnown = nullptr; },
         "path \"SwoopLeft\" is not known"},
        {"boss without a template",
         [](DataMap& m, LevelCatalog&) { m.Boss.typeBoss = TypeBoss::boss7; },
         "wave 4 (/Waves/3): boss wave: boss7 has no template"},
        {"boss without health", [](DataMap& m, LevelCatalog&) { m.Boss.Health = 0; },
         "wave 4 (/Waves/3): boss wave: Boss.Health is 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level and catalog for each case, so one change cannot carry over into the next.
        DataMap map = GoodLevel();
        LevelCatalog catalog = Catalog();
        c.breakIt(map, catalog);
        std::vector<std::string> faults = ValidateLevel(map, kFile, catalog);
        // Prints the whole list on failure, since a count alone would not show which extra rule
        // was hit.
        ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
        EXPECT_EQ(faults[0].rfind("Maps/Map3.json: ", 0), 0u) << faults[0];
        EXPECT_NE(faults[0].find(c.line), std::string::npos) << faults[0];
    }
}

// What the rules allow is played as written, so it is no fault: the designer only gets advice.
TEST(LevelValidatorTest, WhatTheRulesAllowIsAdviceNotAFault) {
    struct Case {
        const char* what;
        std::function<void(DataMap&, LevelCatalog&)> changeIt;
        std::string line;
    } cases[] = {
        {"path run zero times", [](DataMap& m, LevelCatalog&) { m.Waves[0].CountLoop = 0; },
         "wave 1 (/Waves/0): CountLoop is 0, which runs the path once"},
        {"empty path wave", [](DataMap& m, LevelCatalog&) { m.Waves[0].CountEnemy = 0; },
         "wave 1 (/Waves/0): CountEnemy is 0: the wave spawns nothing"},
        {"empty start-cell wave", [](DataMap& m, LevelCatalog&) { m.Waves[1].CountEnemy = 0; },
         "wave 2 (/Waves/1): CountEnemy is 0"},
        {"start-cell wave without a cell",
         [](DataMap& m, LevelCatalog&) { m.Waves[1].posStart = {}; },
         "wave 2 (/Waves/1): start-cell wave without posStart"},
        {"cell right of the grid",
         [](DataMap& m, LevelCatalog&) {
             // The grid ends at column 7, so this is the first cell past it.
             m.Waves[1].posStart = {8, 1};
         },
         "wave 2 (/Waves/1): posStart [8, 1] is outside the start grid (x 1 to 7, y 1 to 4)"},
        {"cell below the grid",
         [](DataMap& m, LevelCatalog&) {
             m.Waves[1].posStart = {3, 5};
         },
         "posStart [3, 5] is outside"},
        {"cell left of the grid",
         [](DataMap& m, LevelCatalog&) {
             // One zero coordinate is a cell outside the grid. Only [0, 0], the default, is read
             // as no cell given, as in the case without posStart.
             m.Waves[1].posStart = {0, 2};
         },
         "posStart [0, 2] is outside"},
        {"path fields on a falling row",
         [](DataMap& m, LevelCatalog&) {
             // Both fields are ignored by a falling row, and they share one line of advice in
             // place of getting one each.
             m.Waves[2].IsUsePath = true;
             m.Waves[2].NamePath = "SwoopLeft";
         },
         "wave 3 (/Waves/2): falling row ignores IsUsePath, NamePath; leave them out"},
        {"start cell on a path wave",
         [](DataMap& m, LevelCatalog&) {
             m.Waves[0].posStart = {2, 1};
         },
         "wave 1 (/Waves/0): path wave ignores posStart"},
        {"path name on a start-cell wave",
         [](DataMap& m, LevelCatalog&) { m.Waves[1].NamePath = "SwoopLeft"; },
         "wave 2 (/Waves/1): start-cell wave ignores NamePath"},
        {"enemy fields on a boss wave",
         [](DataMap& m, LevelCatalog&) {
             // The same holds for a boss wave: two ignored fields, one line.
             m.Waves[3].CountEnemy = 4;
             m.Waves[3].Items = {TypeBonus::Shield};
         },
         "wave 4 (/Waves/3): boss wave ignores CountEnemy, Items; leave them out"},
        {"several pickups",
         [](DataMap& m, LevelCatalog&) { m.Waves[0].Items.push_back(TypeBonus::Pet1); },
         "wave 1 (/Waves/0): Items lists 2 pickups; only the first is carried"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataMap map = GoodLevel();
        LevelCatalog catalog = Catalog();
        c.changeIt(map, catalog);
        EXPECT_EQ(ValidateLevel(map, kFile, catalog), std::vector<std::string>{});
        EXPECT_NO_THROW(RequirePlayable(map, kFile, catalog));
        std::vector<std::string> advice = AdviseLevel(map, kFile, catalog);
        ASSERT_EQ(advice.size(), 1u) << ::testing::PrintToString(advice);
        EXPECT_EQ(advice[0].rfind("Maps/Map3.json: ", 0), 0u) << advice[0];
        EXPECT_NE(advice[0].find(c.line), std::string::npos) << advice[0];
    }
    // The unchanged level draws no advice, so the single line in each case comes from the change
    // made there.
    EXPECT_TRUE(AdviseLevel(GoodLevel(), kFile, Catalog()).empty());
}

// A level refused as it is played names every fault, one a line.
TEST(LevelValidatorTest, RequirePlayableNamesEveryFault) {
    // Two faults in waves far apart, which shows that checking goes on after the first. They are
    // listed in wave order, with a newline between them and none at the end.
    DataMap map = GoodLevel();
    map.Waves[0].NamePath = "Nowhere";
    map.Boss.Health = 0;
    try {
        RequirePlayable(map, kFile, Catalog());
        ADD_FAILURE() << "a broken level was let through";
    } catch (const LevelAssetError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Maps/Map3.json: wave 1 (/Waves/0): path \"Nowhere\" is not known\n"
                  "Maps/Map3.json: wave 4 (/Waves/3): boss wave: Boss.Health is 0; give the "
                  "level's boss its hit points under \"Boss\"");
    }
}

// A missing entry is reported once, where the first wave needs it, not once per wave.
TEST(LevelValidatorTest, ReportsAMissingKindOnce) {
    DataMap map = GoodLevel();
    // enemy14 gets its own tuning so that the missing enemy2 is the only thing wrong.
    SetTuning(map, TypeEnemy::enemy14, {2.5f, 1.0f, 18});
    SetTuning(map, TypeEnemy::enemy2, {});
    // Three of the six waves now need enemy2: the first and last launch it, and the path wave,
    // moved to second place, flies it. The single fault names wave 1, where the need first comes
    // up.
    map.Waves.insert(map.Waves.begin(), CellWave(TypeEnemy::enemy14, {2, 1}));
    map.Waves.push_back(CellWave(TypeEnemy::enemy14, {6, 1}));
    std::vector<std::string> faults = ValidateLevel(map, kFile, Catalog());
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0],
              "Maps/Map3.json: wave 1 (/Waves/0): enemy2, which enemy14 launches, has "
              "no entry in lsDataInfoEnemy");
}

TEST(LevelValidatorTest, LaunchTableNamesTheMinionsOfBothLaunchers) {
    // The begin and end come from two separate calls, so both must refer to the same lasting table
    // for the range to be valid.
    EXPECT_EQ(std::vector<TypeEnemy>(LaunchedKinds(TypeEnemy::enemy14).begin(),
                                     LaunchedKinds(TypeEnemy::enemy14).end()),
              std::vector<TypeEnemy>{TypeEnemy::enemy2});
    EXPECT_EQ(std::vector<TypeEnemy>(LaunchedKinds(TypeEnemy::enemy23).begin(),
                                     LaunchedKinds(TypeEnemy::enemy23).end()),
              std::vector<TypeEnemy>{TypeEnemy::enemy1});
    // Adds 1 for each kind with a non-empty list. A third launcher added to the table fails here
    // until this test covers its minions too.
    int launchers = 0;
    for (int k = 0; k < kEnemyKinds; ++k)
        launchers += !LaunchedKinds(static_cast<TypeEnemy>(k)).empty();
    EXPECT_EQ(launchers, 2);
}

// What --check-assets prints: a refused asset gives its load error, a loaded one its faults.
TEST(LevelValidatorTest, CheckingEveryAssetReportsLoadErrorsAndFaultsAlike) {
    // Three assets, one of each sort: Map1 loads but has a boss wave and no Boss entry, Map2 is in
    // order, and the endless one is cut off in the middle of its JSON.
    LevelSource source;
    source.readText = [](const std::string& id) -> std::optional<std::string> {
        if (id == "Maps/Map1") return R"({"version": 1, "Waves": [{"IsBoss": true}]})";
        if (id == "MapsEndLess/1") return R"({"version": 1, "Waves": [)";
        return R"({"version": 1, "Boss": {"typeBoss": "boss2", "Health": 500},
                   "Waves": [{"IsBoss": true}]})";
    };
    source.listFolder = [](const std::string& folder) {
        return folder == "Maps" ? std::vector<std::string>{"Maps/Map1", "Maps/Map2"}
                                : std::vector<std::string>{"MapsEndLess/1"};
    };
    std::vector<std::string> faults = CheckLevelAssets(LevelAssets(source), Catalog());
    // Map2 adds nothing, and the broken endless asset does not end the check but becomes a line of
    // its own. Maps is gone through before MapsEndLess, which fixes the order of the two lines.
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_EQ(faults[0].rfind("Maps/Map1.json: wave 1 (/Waves/0): boss wave: Boss.Health is 0", 0),
              0u)
        << faults[0];
    // The cut-off text is 25 characters long, so the parser reports column 26, just past its end.
    EXPECT_EQ(faults[1].rfind("MapsEndLess/1.json: line 1, column 26: malformed JSON", 0), 0u) << faults[1];
}

}  // namespace

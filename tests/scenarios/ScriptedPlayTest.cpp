#include "level/EnemyTemplates.h"
#include "level/LevelAssets.h"
#include "tests/scenarios/ScenarioFixture.h"

#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// Compares the axes one by one, so the accepted area is a square around the point. Around (1, 1)
// with tolerance 0.02, a point at (1, 0.985) passes and one at (1, 1.03) does not.
bool Near(const json& point, float x, float y, float tolerance = 1e-3f) {
    return std::abs(point["x"].get<float>() - x) < tolerance &&
           std::abs(point["y"].get<float>() - y) < tolerance;
}

// A player opens a level (it starts when the ship has flown in, 2 s), pauses it, waits with
// the game stopped, and resumes.
TEST_F(ScenarioTest, ALevelIsOpenedPausedAndResumedThroughItsButtons) {
    ASSERT_EQ(Play("dump {dir}/home.json\n"
                   "level 2\n"
                   "ship 3\n"
                   "wait 2.5\n"
                   "dump {dir}/play.json\n"
                   "click play/pause\n"
                   "dump {dir}/paused.json\n"
                   "wait 2\n"
                   "dump {dir}/still.json\n"
                   "click paused/card/resume\n"
                   "dump {dir}/resumed.json\n"),
              0)
        << Errors();

    const json home = Dump("home.json");
    std::vector<std::string> keys;
    for (const auto& item : home.items()) keys.push_back(item.key());
    // The documented order, which tools that diff dumps rely on.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "version",      "tick",  "gameTime",     "realTime", "scene",
                        "screen",       "mode",  "timeScale",    "panels",   "lastPanelState",
                        "run",          "ship",  "countEnemies", "enemies",  "bullets",
                        "enemyBullets", "pickups", "coins",      "level",    "boss",
                        "bossProjectiles", "bossWarning", "specialShots", "special", "sound",
                        "music",        "saveData", "levelProgress", "menus"}));
    EXPECT_EQ(home["screen"], "HOME");
    EXPECT_EQ(home["levelProgress"]["Maps"].size(), 6u);
    EXPECT_TRUE(home["saveData"]["Info"]["Sound"].get<bool>());

    const json play = Dump("play.json");
    EXPECT_EQ(play["screen"], "GAMEPLAY");
    EXPECT_EQ(play["mode"], "Classic");
    EXPECT_EQ(play["level"]["number"], 2);
    EXPECT_EQ(play["saveData"]["Challenge"]["current_level"], 2);
    EXPECT_EQ(play["run"]["score"], 0);
    EXPECT_EQ(play["panels"], json::array());
    if (!play["ship"].is_null()) {
        EXPECT_EQ(play["ship"]["character"], "Character3");
    }

    const json paused = Dump("paused.json");
    EXPECT_EQ(paused["panels"], json::parse(R"([{"path": "paused", "state": "PAUSE"}])"));
    EXPECT_EQ(paused["lastPanelState"], "PAUSE");
    EXPECT_EQ(paused["timeScale"], 0.0);

    // Two seconds of ticks pass while nothing on game time moves.
    const json still = Dump("still.json");
    EXPECT_EQ(still["tick"].get<int>() - paused["tick"].get<int>(), 120);
    EXPECT_EQ(still["gameTime"], paused["gameTime"]);
    EXPECT_EQ(still["enemies"], paused["enemies"]);

    const json resumed = Dump("resumed.json");
    EXPECT_EQ(resumed["panels"], json::array());
    EXPECT_EQ(resumed["timeScale"], 1.0);
}

TEST_F(ScenarioTest, ModeLevelAndShipTogetherStartOneRun) {
    ASSERT_EQ(Play("mode endless\nship 2\nwait 2.5\ndump {dir}/endless.json\n"
                   "mode classic\nlevel 3\nwait 2.5\ndump {dir}/classic.json\n"),
              0)
        << Errors();
    const json endless = Dump("endless.json");
    EXPECT_EQ(endless["mode"], "Endless");
    EXPECT_EQ(endless["level"]["number"], 1);
    EXPECT_FALSE(endless["level"]["asset"].get<std::string>().empty());
    const json classic = Dump("classic.json");
    EXPECT_EQ(classic["mode"], "Classic");
    EXPECT_EQ(classic["level"]["number"], 3);
    EXPECT_NE(classic["level"]["asset"], endless["level"]["asset"]);
}

// What a bad line costs: the run ends with status 1 and a message naming the line; a line that
// does not parse stops the script before its first command.
TEST_F(ScenarioTest, ABadCommandEndsTheRunWithItsLineAndReason) {
    struct Case {
        const char* script;
        const char* error;  // the start of the logged error
        bool firstDumpWritten;
    } cases[] = {
        {"dump {dir}/a.json\n# fine\n\nlevel 0\n", "run.txt:4: level: bad N '0'", false},
        {"dump {dir}/a.json\nspawn dragon 0 0\n", "run.txt:2: spawn: unknown kind 'dragon'", false},
        {"dump {dir}/a.json\nclick play/pause\ndump {dir}/b.json\n",
         "run.txt:2: no element 'play/pause' on an active canvas", true},
        {"dump {dir}/a.json\nlevel 1\nwait 0.5\nclick play/pase\n",
         "run.txt:4: no element 'play/pase' on an active canvas (did you mean play/pause", true},
        {"dump {dir}/a.json\nspawn enemy3 0 0\n", "run.txt:2: the play screen is not shown", true},
        // Level 1 tunes kind 2 alone: a kind without health could never be shot down.
        {"dump {dir}/a.json\nlevel 1\nwait 2.5\nspawn enemy8 0 4\ndump {dir}/b.json\n",
         "run.txt:4: enemy8 has no health in this level's tuning, so it could never be shot down; the level "
         "tunes enemy2",
         true},
        {"dump {dir}/a.json\ngive Upgrade\n", "run.txt:2: no ship is on the field", true},
        {"dump {dir}/a.json\ndump {dir}/missing/folder/b.json\n", "run.txt:2: cannot ", true},
        {"dump {dir}/a.json\nscreenshot {dir}/shot.png\n", "run.txt:2: this run draws nothing",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        std::filesystem::remove(dir / "a.json");
        EXPECT_EQ(Play(c.script), 1);
        ASSERT_EQ(errors.size(), 1u) << Errors();
        const std::string expected = Path("") + c.error;
        EXPECT_EQ(errors[0].substr(0, expected.size()), expected);
        EXPECT_EQ(Exists("a.json"), c.firstDumpWritten);
        EXPECT_FALSE(Exists("b.json"));
    }
}

TEST_F(ScenarioTest, AScreenshotIsAPictureOfTheFrame) {
    // The empty list replaces the default --no-render; with nothing drawn, the screenshot command
    // would end the run with an error.
    ASSERT_EQ(Play("level 1\nwait 1\nscreenshot {dir}/shot.png\n", {}), 0) << Errors();
    std::ifstream in(dir / "shot.png", std::ios::binary);
    char magic[8] = {};
    in.read(magic, 8);
    EXPECT_EQ(std::string(magic, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// Pickups and enemies put on the field by hand are where they were put, and live like the
// level's own: the pickup falls, the enemy is counted.
TEST_F(ScenarioTest, DroppedPickupsAndSpawnedEnemiesJoinTheField) {
    ASSERT_EQ(Play("level 1\nwait 2.5\n"
                   "dump {dir}/before.json\n"
                   "drop Shield 1 2\n"
                   "spawn enemy2 -2 4\n"
                   "dump {dir}/placed.json\n"
                   "wait 1\n"
                   "dump {dir}/later.json\n"),
              0)
        << Errors();
    const json before = Dump("before.json");
    const json placed = Dump("placed.json");
    EXPECT_EQ(placed["tick"], before["tick"]);
    EXPECT_EQ(placed["countEnemies"].get<int>(), before["countEnemies"].get<int>() + 1);
    ASSERT_EQ(placed["pickups"].size(), before["pickups"].size() + 1);
    const json& pickup = placed["pickups"].back();
    EXPECT_EQ(pickup["kind"], "Shield");
    EXPECT_TRUE(Near(pickup["position"], 1, 2));
    const json& enemy = placed["enemies"].back();
    EXPECT_EQ(enemy["kind"], "enemy2");
    EXPECT_TRUE(Near(enemy["position"], -2, 4));
    EXPECT_GT(enemy["health"].get<float>(), 0.0f);
    EXPECT_EQ(enemy["_idItem"], -1);

    const json later = Dump("later.json");
    bool fell = false;
    for (const json& p : later["pickups"])
        if (p["kind"] == "Shield" && Near(p["position"], 1, 1, 0.02f)) fell = true;
    EXPECT_TRUE(fell) << later["pickups"];
}

// Each enemy shot is listed with its class, place and speed: a kind-8 gunship above the ship
// drops BulletEnemy8 shots straight down at 0.7 of their speed.
TEST_F(ScenarioTest, EnemyShotsAreListedWithTheirClassPlaceAndVelocity) {
    auto name = [](int i) {
        std::string n = "d";
        n += std::to_string(i);
        n += ".json";
        return n;
    };
    // Level 7 tunes kind 8; its own kind-8 wave comes later than the spawned one's first shots.
    std::string script = "level 7\nwait 2.5\ngod on\nspawn enemy8 0 4\n";
    for (int i = 0; i < 24; ++i) {
        script += "wait 0.5\ndump {dir}/";
        script += name(i);
        script += "\n";
    }
    ASSERT_EQ(Play(script), 0) << Errors();
    bool seen = false;
    for (int i = 0; i < 24 && !seen; ++i) {
        const json dump = Dump(name(i));
        for (const json& b : dump["enemyBullets"]) {
            if (b["class"] != "BulletEnemy8") continue;
            seen = true;
            EXPECT_NEAR(b["velocity"]["x"].get<float>(), 0.0f, 1e-3f);
            EXPECT_NEAR(b["velocity"]["y"].get<float>(), -6.5f * 0.7f, 0.01f) << b;
            EXPECT_LT(b["position"]["y"].get<float>(), 4.0f);
        }
    }
    EXPECT_TRUE(seen) << "the gunship fires within 12 s";
}

// The boss takes the health its level gives the level's boss.
TEST_F(ScenarioTest, ABossMakesItsEntrance) {
    if (!EnemyTemplates::HasBossTemplate(TypeBoss::boss2))
        GTEST_SKIP()
            << "no boss template yet (EnemyTemplates::ForBoss): the bosses have not landed";
    ASSERT_EQ(Play("level 7\nwait 2.5\ndump {dir}/before.json\nspawn boss2\nwait 2\ndump "
                   "{dir}/boss.json\n"),
              0)
        << Errors();
    EXPECT_TRUE(Dump("before.json")["boss"].is_null());
    const float health = static_cast<float>(LevelAssets(FolderSource(WS_ASSETS_DIR)).LoadClassic(7).Boss.Health);
    const json boss = Dump("boss.json")["boss"];
    ASSERT_FALSE(boss.is_null());
    EXPECT_EQ(boss["kind"], "boss2");
    // The ship has been firing at it since it came in.
    EXPECT_LE(boss["health"].get<float>(), health);
    EXPECT_GT(boss["health"].get<float>(), health * 0.75f);
    EXPECT_EQ(boss["maxHealth"].get<float>(), health);
}

}  // namespace

namespace {

// From the first screen, PLAY flies the selected level; winning it would move the selection on.
TEST_F(ScenarioTest, PlayOnTheHomeScreenFliesTheSelectedLevel) {
    ASSERT_EQ(Play("click home/classic\n"
                   "wait 1\n"
                   "click select/ships/fight\n"
                   "wait 3\n"
                   "dump {dir}/flying.json\n"),
              0)
        << Errors();
    const json flying = Dump("flying.json");
    EXPECT_EQ(flying["screen"], "GAMEPLAY");
    EXPECT_EQ(flying["level"]["number"], 1);
    EXPECT_EQ(flying["ship"]["character"], "Character1");
}

}  // namespace

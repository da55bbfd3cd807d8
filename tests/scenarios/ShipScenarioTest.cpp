#include "tests/scenarios/ScenarioFixture.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using json = nlohmann::ordered_json;

// 1280 canvas units span the field's 15 world units.
constexpr float kFieldPerCanvas = 15.0f / 1280.0f;

#define SKIP_WITHOUT_SHIP(dump)                                                             \
    if ((dump)["ship"].is_null())                                                           \
    GTEST_SKIP() << "the play screen has no ship yet (player/PlayerController): scenarios " \
                    "of the ship wait for it"

// The player picks level 1 with the second ship, waits out the fly-in and drags the ship to
// the right; the ship keeps its offset from the finger and moves by the finger's way.
TEST_F(ScenarioTest, TheChosenShipFliesInAndFollowsADrag) {
    const int status = Play(
        "level 1\nship 2\nwait 3\ndump {dir}/landed.json\n"
        "drag 360 300 460 400 0.5\nwait 0.1\ndump {dir}/moved.json\n");
    const json landed = Dump("landed.json");
    SKIP_WITHOUT_SHIP(landed);
    ASSERT_EQ(status, 0) << Errors();
    const json& ship = landed["ship"];
    EXPECT_EQ(ship["character"], "Character2");
    EXPECT_TRUE(ship["steerable"].get<bool>());
    EXPECT_TRUE(ship["alive"].get<bool>());
    EXPECT_EQ(ship["_countBullet"], 1);

    const json& from = ship["position"];
    const json moved = Dump("moved.json");
    const json& to = moved["ship"]["position"];
    EXPECT_NEAR(to["x"].get<float>() - from["x"].get<float>(), 100 * kFieldPerCanvas, 0.01f);
    EXPECT_NEAR(to["y"].get<float>() - from["y"].get<float>(), 100 * kFieldPerCanvas, 0.01f);
}

// An upgrade dropped on the ship is collected by touch; one given counts the same, and so do a
// shield (5 s, replacing what was left) and a special shot.
TEST_F(ScenarioTest, PickupsCollectedAndGivenStrengthenTheGun) {
    const int status = Play(
        "level 1\nship 1\nwait 3\ndump {dir}/landed.json\n"
        "drop Upgrade 0 -4\nwait 0.5\ndump {dir}/collected.json\n"
        "give Upgrade\ndump {dir}/given.json\n"
        "give Shield\ngive Special\ndump {dir}/shielded.json\n");
    const json landed = Dump("landed.json");
    SKIP_WITHOUT_SHIP(landed);
    ASSERT_EQ(status, 0) << Errors();
    ASSERT_TRUE(std::abs(landed["ship"]["position"]["x"].get<float>()) < 0.01f)
        << "the drop below assumes the ship landed at x = 0";
    const json collected = Dump("collected.json");
    EXPECT_EQ(collected["ship"]["_countBullet"], 2);
    EXPECT_TRUE(collected["pickups"].empty()) << collected["pickups"];
    EXPECT_EQ(Dump("given.json")["ship"]["_countBullet"], 3);
    const json shielded = Dump("shielded.json");
    EXPECT_TRUE(shielded["ship"]["shield"].get<bool>());
    EXPECT_EQ(shielded["ship"]["shieldTimeLeft"], 5.0);
    EXPECT_TRUE(shielded["ship"]["pickupFlash"].get<bool>());
    EXPECT_EQ(shielded["specialShots"].get<int>(), landed["specialShots"].get<int>() + 1);
}

// A script sees what the pets, a bonus weapon and the special-shot button are doing.
TEST_F(ScenarioTest, TheDumpShowsPetsTheBonusAndTheSpecialButton) {
    const int status = Play(
        "level 1\nship 1\nwait 3\ngive Pet2\ngive Bullet4\nclick play/special\nwait 1\n"
        "dump {dir}/running.json\nwait 15\ndump {dir}/after.json\n");
    ASSERT_EQ(status, 0) << Errors();
    const json running = Dump("running.json");
    const json& pets = running["ship"]["pets"];
    ASSERT_EQ(pets.size(), 2u);
    EXPECT_FALSE(pets[0]["on"].get<bool>());
    EXPECT_TRUE(pets[1]["on"].get<bool>());
    EXPECT_GT(pets[1]["timeLeft"].get<double>(), 0.0);
    EXPECT_EQ(running["ship"]["bonus"]["kind"], "Bullet4");
    EXPECT_NEAR(running["ship"]["bonus"]["timeLeft"].get<double>(), 15.0 - 1.0 - 2.0 / 60.0, 0.05);
    EXPECT_FALSE(running["ship"]["attacking"].get<bool>());
    const json& special = running["special"];
    EXPECT_EQ(special["count"], 2);
    EXPECT_TRUE(special["locked"].get<bool>());
    EXPECT_FALSE(special["clickable"].get<bool>());
    EXPECT_TRUE(special["recharging"].get<bool>());
    EXPECT_NEAR(special["rechargeSeconds"].get<int>(), 59, 1);
    const json after = Dump("after.json");
    EXPECT_TRUE(after["ship"]["bonus"].is_null());
    EXPECT_TRUE(after["ship"]["attacking"].get<bool>());
    EXPECT_TRUE(after["special"]["clickable"].get<bool>());
}

// Once the start-of-life shield is gone, an enemy on the ship destroys it and the defeat panel
// is asked for 0.7 s later; with god mode on the same enemy does nothing.
TEST_F(ScenarioTest, AnEnemyDestroysTheShipUnlessGodModeKeepsTheShield) {
    const char* script =
        "level 1\nwait 9\ndump {dir}/bare.json\n"
        "spawn enemy2 0 -5\nwait 0.2\ndump {dir}/hit.json\nwait 1\ndump {dir}/after.json\n";
    const int status = Play(script);
    const json bare = Dump("bare.json");
    SKIP_WITHOUT_SHIP(bare);
    ASSERT_EQ(status, 0) << Errors();
    ASSERT_FALSE(bare["ship"]["shield"].get<bool>()) << "the start-of-life shield should be over";
    const json hit = Dump("hit.json");
    EXPECT_FALSE(hit["ship"]["alive"].get<bool>());
    EXPECT_NE(hit["lastPanelState"], "DEAFEAT");
    EXPECT_EQ(Dump("after.json")["lastPanelState"], "DEAFEAT");

    ASSERT_EQ(Play(std::string("god on\n") + script), 0) << Errors();
    const json guarded = Dump("after.json");
    EXPECT_TRUE(guarded["ship"]["alive"].get<bool>());
    EXPECT_TRUE(guarded["ship"]["shield"].get<bool>());
    EXPECT_NE(guarded["lastPanelState"], "DEAFEAT");
}

// The same script from the same seed ends in the same state in a window (ticks paced by the
// clock, several a frame) as headless: the console ticks the game the same way in both loops.
TEST_F(ScenarioTest, AScriptPlaysTheSameInAWindowAsHeadless) {
    const std::string script =
        "level 1\nship 3\nwait 2.5\ndrag 300 300 420 500 0.5\ndrop Upgrade 0 4\n"
        "spawn enemy2 -1 3\nwait 1\ndump {dir}/state.json\nquit\n";
    ASSERT_EQ(Play(script), 0) << Errors();
    json headless = Dump("state.json");
    std::filesystem::remove(dir / "state.json");
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(Play(script, {"--speed", "8"}), 0) << Errors();
    json windowed = Dump("state.json");
    EXPECT_EQ(headless, windowed);
    EXPECT_FALSE(headless["enemies"].empty());
}

// A weapon tuning file the game cannot play with ends the run with the file, the place and the
// fault, and an exit status of 1, rather than an abort; the save files are left as they were.
TEST_F(ScenarioTest, ABadWeaponTuningFileEndsTheRunNamingIt) {
    std::filesystem::copy(WS_ASSETS_DIR, dir / "assets", std::filesystem::copy_options::recursive);
    const std::vector<std::string> options = {"--no-render", "--assets", Path("assets")};
    ASSERT_EQ(Play("quit\n", options), 0) << Errors();
    const std::string saved = [&] {
        std::ifstream in(dir / "data/Data.xml");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    ASSERT_FALSE(saved.empty());

    const std::filesystem::path pets = dir / "assets/player/pets.json";
    json doc = json::parse(std::ifstream(pets));
    doc["Pet2"]["TimeAttack"] = 0;
    std::ofstream(pets) << doc.dump();
    EXPECT_EQ(Play("level 1\nwait 3\n", options), 1);
    ASSERT_EQ(errors.size(), 1u) << Errors();
    EXPECT_NE(errors[0].find("player/pets.json: /Pet2/TimeAttack: must be between"), std::string::npos)
        << errors[0];
    std::ifstream in(dir / "data/Data.xml");
    std::stringstream after;
    after << in.rdbuf();
    EXPECT_EQ(after.str(), saved);
}

}  // namespace

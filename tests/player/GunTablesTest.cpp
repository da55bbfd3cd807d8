#include "ShipFixture.h"

#include "engine/render/RenderWorld.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resource/DataError.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;

class GunTablesTest : public ShipFixture {
protected:
    // Its callbacks reach into the fixture's engine, so it must not be used after the engine is
    // gone.
    GunCatalog catalog;

    void SetUp() override {
        ShipFixture::SetUp();
        // isSprite answers from the texture library, so the ship art has to be registered before
        // any table is parsed; otherwise the hull names would count as unknown.
        CharacterTemplates::RegisterArt(engine.renderWorld().textures());
        engine::TextureLibrary* textures = &engine.renderWorld().textures();
        catalog.isSprite = [textures](std::string_view id) { return textures->Find(id) != engine::kNoSprite; };
        // A negative index is the answer for a layer name that does not exist.
        catalog.isLayer = [](std::string_view name) { return engine::Physics::NameToLayer(name) >= 0; };
        catalog.isClip = [this](std::string_view id) { return engine.resources().Exists(id, ".json"); };
    }
    Json Document() { return engine.resources().LoadJson(GunTables::kAsset); }

    // Volley damage over its period, every projectile on one target: what a boss feels.
    static float PerSecond1(const Player1Tuning& t, size_t level) {
        // Each shot gains 0.1 damage per level index above 6, so index 7 adds 0.1 and lower ones
        // add nothing. Three shots of 1.0 at index 7 with a period of 0.2 s give 3.3 / 0.2 = 16.5.
        // The cast to float comes before the subtraction, because an unsigned level below 6 would
        // wrap round, and max keeps the low levels from losing damage.
        float sum = 0.0f;
        for (const InfoSpawBulletPlayer& s : t._settings[level].LevelsBulletPlayer1)
            sum += s.Damage + std::max(0.0f, (static_cast<float>(level) - 6.0f) * 0.1f);
        return sum / t.TimeAttack;
    }
    static float PerSecond3(const Player3Tuning& t, size_t level) {
        // This gun has no bonus for high levels, so the table values are summed as they stand.
        float sum = 0.0f;
        for (const auto& s : t._settings[level].LevelsBulletPlayer3) sum += s.Damage;
        return sum / t._timeAttack;
    }
};

TEST_F(GunTablesTest, ShippedTablesLoadWithEveryNameKnown) {
    GunTables t = GunTables::Load(engine.resources(), catalog);
    EXPECT_EQ(t.character1.body.hull, "ship/interceptor");
    EXPECT_EQ(t.character2._mask, std::vector<std::string>{"Enemy"});
    EXPECT_FALSE(t.character3._settings.empty());
}

// Every Upgrade strengthens each gun up to the eighth level, and at every level the three ships
// stay within 15% of each other in damage per second on one target, the beam counted at what it
// is worth in play: it lands every frame, at once, on a target beside or below the ship too, and
// played by the bot it cleared a crowded field a fifth faster than the other two guns at equal
// damage on paper, and its reach beside and below kept the ship alive where theirs died.
constexpr float kBeamWorthInPlay = 1.3f;
TEST_F(GunTablesTest, ShippedGunsGrowTogetherLevelByLevel) {
    GunTables t = GunTables::Load(engine.resources(), catalog);
    const size_t levels = 8;
    ASSERT_GE(t.character1._settings.size(), levels);
    ASSERT_GE(t.character2.DamageLevels.size(), levels);
    ASSERT_GE(t.character3._settings.size(), levels);
    const float framesPerSecond = static_cast<float>(1.0 / engine.time().tickSeconds());
    float last[3] = {0, 0, 0};
    for (size_t l = 0; l < levels; ++l) {
        SCOPED_TRACE("level " + std::to_string(l));
        const float beam = t.character2.DamageLevels[l] * framesPerSecond * kBeamWorthInPlay;
        const float dps[3] = {PerSecond1(t.character1, l), beam, PerSecond3(t.character3, l)};
        for (int k = 0; k < 3; ++k) EXPECT_GT(dps[k], last[k] * 1.1f) << "ship " << k + 1;
        const float lo = *std::min_element(dps, dps + 3), hi = *std::max_element(dps, dps + 3);
        EXPECT_LE(hi, lo * 1.15f) << dps[0] << " " << dps[1] << " " << dps[2];
        std::copy(dps, dps + 3, last);
        if (l == 0) continue;
        // A stronger volley also looks stronger: more shots, or bigger pictures.
        auto look = [](const auto& shots) {
            std::vector<std::string> sprites;
            for (const auto& s : shots) sprites.push_back(s.Sprite);
            std::sort(sprites.begin(), sprites.end());
            return sprites;
        };
        EXPECT_NE(look(t.character1._settings[l].LevelsBulletPlayer1),
                  look(t.character1._settings[l - 1].LevelsBulletPlayer1));
        EXPECT_NE(look(t.character3._settings[l].LevelsBulletPlayer3),
                  look(t.character3._settings[l - 1].LevelsBulletPlayer3));
    }
}

// A bad value is refused with the file, the place and the fault; a designer's empty level is
// allowed (it fires nothing but still sounds).
TEST_F(GunTablesTest, RefusesBadValuesNamingThePlace) {
    const std::string shot1 = "/Character1/_settings/0/LevelsBulletPlayer1/0";
    const std::string shot3 = "/Character3/_settings/0/LevelsBulletPlayer3/0";
    struct Case {
        std::function<void(Json&)> change;
        std::string pointer;  // empty: accepted
        std::string fault;
    } cases[] = {
        {[](Json& j) { j["version"] = 2; }, "/version", "must be 1"},
        {[](Json& j) { j["Character1"]["TimeAtack"] = 0.1; }, "/Character1/TimeAtack", "unknown field"},
        {[](Json& j) { j["Character2"].erase("DamageLevels"); }, "/Character2/DamageLevels", "missing"},
        {[](Json& j) { j["Character2"]["DamageLevels"] = Json::array(); }, "/Character2/DamageLevels", "at least 1"},
        {[](Json& j) { j["Character2"]["DamageLevels"][1] = -0.5; }, "/Character2/DamageLevels/1", "between"},
        {[](Json& j) { j["Character1"]["_settings"] = Json::array(); }, "/Character1/_settings", "at least 1"},
        {[](Json& j) { j["Character1"]["TimeAttack"] = 0; }, "/Character1/TimeAttack", "between"},
        {[](Json& j) { j["Character3"]["bullet3"]["_speed"] = "fast"; }, "/Character3/bullet3/_speed", "must be a number"},
        {[&](Json& j) { j[Json::json_pointer(shot1 + "/Damage")] = "1"; }, shot1 + "/Damage", "must be a number"},
        {[&](Json& j) { j[Json::json_pointer(shot1 + "/Pos")] = {0}; }, shot1 + "/Pos", "[x, y]"},
        {[&](Json& j) { j[Json::json_pointer(shot1 + "/Sprite")] = "bullet/none"; }, shot1 + "/Sprite", "no picture"},
        {[&](Json& j) { j[Json::json_pointer(shot3 + "/TypeBullet3")] = "Type3"; }, shot3 + "/TypeBullet3", "not a projectile type"},
        {[&](Json& j) { j[Json::json_pointer(shot3 + "/Quaternions")] = {30}; }, shot3 + "/Quaternions", "[start angle, end angle]"},
        // It would fly sideways for ever instead of leaving at the top.
        {[&](Json& j) { j[Json::json_pointer(shot3 + "/Quaternions/1")] = 90; }, shot3 + "/Quaternions/1", "between"},
        {[](Json& j) { j["Character2"]["_mask"] = {"Enemies"}; }, "/Character2/_mask/0", "no physics layer"},
        {[](Json& j) { j["Character2"]["loopClip"] = "../sounds/x"; }, "/Character2/loopClip", "not an asset identifier"},
        {[](Json& j) { j["Character2"]["loopClip"] = "sounds/none"; }, "/Character2/loopClip", "no sound"},
        {[](Json& j) { j["Character1"]["colorWing"] = {1, 2, 0}; }, "/Character1/colorWing/1", "between"},
        {[](Json& j) { j["Character3"]["hull"] = 3; }, "/Character3/hull", "must be a string"},
        {[](Json& j) { j["Character1"]["_settings"][0]["LevelsBulletPlayer1"] = Json::array(); }, "", ""},
        // Ten thousand projectiles every volley would flood the field.
        {[](Json& j) {
             Json& volley = j["Character1"]["_settings"][0]["LevelsBulletPlayer1"];
             for (int i = 0; i < 10000; ++i) volley.push_back(volley[0]);
         },
         "/Character1/_settings/0/LevelsBulletPlayer1", "at most 32"},
    };
    for (const Case& c : cases) {
        Json doc = Document();
        c.change(doc);
        SCOPED_TRACE(c.pointer.empty() ? "accepted" : c.pointer);
        if (c.pointer.empty()) {
            EXPECT_NO_THROW(GunTables::Parse(doc, "player/guns.json", catalog));
            continue;
        }
        try {
            GunTables::Parse(doc, "player/guns.json", catalog);
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.file(), "player/guns.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).rfind("player/guns.json: " + c.pointer + ": ", 0), 0u) << e.what();
        }
    }
}

}  // namespace

/*
 * Loads the shipped tuning tables through the engine's resources, then hands the parsers the same
 * documents with one fault put into each. SetUp registers the pet and bonus art before taking the
 * catalog that the loads and parses share. Every case pairs an edit with the error it must raise,
 * and Parse picks the parser by asset. The DataError thrown is compared by file, pointer and part
 * of its fault text.
 */
#include "ShipFixture.h"

#include "engine/render/RenderWorld.h"
#include "engine/resource/DataError.h"
#include "player/BonusTables.h"
#include "player/BonusTemplates.h"
#include "player/PetTables.h"
#include "player/PetTemplates.h"
#include "player/SuperTables.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using Json = nlohmann::json;

// The tuning files of the pets, the bonus weapons and the supers: the shipped ones load with every
// name they give known, and a bad value is refused with the file, the place and the fault.
class WeaponTablesTest : public ShipFixture {
protected:
    TuningCatalog catalog;

    void SetUp() override {
        // The fixture's set-up runs first, because the lines below draw on its engine.
        ShipFixture::SetUp();
        PetTemplates::RegisterArt(engine.renderWorld().textures());
        BonusTemplates::RegisterArt(engine.renderWorld().textures());
        catalog = TuningCatalog::Of(engine);
    }

    // change edits the document in place. pointer must match in full, with array places as numbers
    // from 0, while fault need only occur somewhere in the message, so "between" holds whatever
    // the limits are.
    struct Case {
        std::string_view asset;
        std::function<void(Json&)> change;
        std::string pointer;
        std::string fault;
    };

    // The document is already in memory, so file only names it in errors. An asset that matches
    // none of the three parses nothing, and its case then fails as accepted.
    void Parse(std::string_view asset, const Json& doc) {
        const std::string file = std::string(asset) + ".json";
        if (asset == PetTables::kAsset) PetTables::Parse(doc, file, catalog);
        if (asset == BonusTables::kAsset) BonusTables::Parse(doc, file, catalog);
        if (asset == SuperTables::kAsset) SuperTables::Parse(doc, file, catalog);
    }
};

TEST_F(WeaponTablesTest, ShippedTablesLoad) {
    // A load that throws fails the test by itself; the values pinned here must change along with
    // the shipped files.
    const PetTables pets = PetTables::Load(engine.resources(), catalog);
    EXPECT_EQ(pets.InfoBulletPets[1].TypeAttackPet, TypeAttackPet::Freeze);
    const BonusTables bonus = BonusTables::Load(engine.resources(), catalog);
    EXPECT_EQ(bonus.kinds[4].name, "WAVE");
    EXPECT_EQ(bonus.fragments, 8);
    const SuperTables supers = SuperTables::Load(engine.resources(), catalog);
    EXPECT_EQ(supers.mask, std::vector<std::string>{"Enemy"});
}

TEST_F(WeaponTablesTest, RefusesBadValuesNamingThePlace) {
    // A wrong count is reported at the array itself, a wrong entry at its index, and an erased
    // field at the place where it should have been.
    const Case cases[] = {
        {PetTables::kAsset, [](Json& j) { j["version"] = 3; }, "/version", "must be 1"},
        {PetTables::kAsset, [](Json& j) { j["Pet1"]["TimeAttack"] = 0; }, "/Pet1/TimeAttack", "between"},
        {PetTables::kAsset, [](Json& j) { j["Pet2"]["skeleton"] = "skeletons/none"; }, "/Pet2/skeleton", "no skeleton"},
        {PetTables::kAsset, [](Json& j) { j["bullet"]["InfoBulletPets"].push_back(j["bullet"]["InfoBulletPets"][0]); },
         "/bullet/InfoBulletPets", "exactly 2"},
        {PetTables::kAsset, [](Json& j) { j["bullet"]["InfoBulletPets"][1]["TypeAttackPet"] = "Burn"; },
         "/bullet/InfoBulletPets/1/TypeAttackPet", "not an attack"},
        {BonusTables::kAsset, [](Json& j) { j["Bullet1"]["_damge"] = 1; }, "/Bullet1/_damge", "unknown field"},
        {BonusTables::kAsset, [](Json& j) { j["Bullet2"]["aura"] = {"Enemies"}; }, "/Bullet2/aura/0", "no physics layer"},
        {BonusTables::kAsset, [](Json& j) { j["Bullet3"]["cue"] = "sounds/none"; }, "/Bullet3/cue", "no sound"},
        {BonusTables::kAsset, [](Json& j) { j["Bullet4"]["fragments"] = 0; }, "/Bullet4/fragments", "between"},
        {BonusTables::kAsset, [](Json& j) { j["Bullet5"]["name"] = "A VERY LONG NAME"; }, "/Bullet5/name", "fit the display"},
        {BonusTables::kAsset, [](Json& j) { j["Bullet1"].erase("radius"); }, "/Bullet1/radius", "missing"},
        {SuperTables::kAsset, [](Json& j) { j["mask"] = Json::array(); }, "/mask", "at least 1"},
        {SuperTables::kAsset, [](Json& j) { j["button"]["size"] = 60; }, "/button/size", "between"},
        {SuperTables::kAsset, [](Json& j) { j["button"]["at"] = {-10, 175}; }, "/button/at/0", "between"},
        {SuperTables::kAsset, [](Json& j) { j["Super2"]["light"] = {1, 1}; }, "/Super2/light", "[r, g, b]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.asset) + c.pointer);
        // A fresh document for each case: the version 3 set by the first is gone by the second.
        Json doc = engine.resources().LoadJson(c.asset);
        c.change(doc);
        const std::string file = std::string(c.asset) + ".json";
        try {
            Parse(c.asset, doc);
            // Reached only when Parse returns without throwing; the failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& e) {
            EXPECT_EQ(e.file(), file);
            EXPECT_EQ(e.pointer(), c.pointer);
            EXPECT_NE(e.fault().find(c.fault), std::string::npos) << e.what();
        }
    }
}

}  // namespace

/*
 * Turns the pets' JSON document into a PetTables. Load fetches the asset and passes it to Parse,
 * which makes one TuningReader for the file and its catalog and sends each part through ReadPet or
 * ReadShot. The JSON pointer of the current part travels along as `at`, so that a refused value
 * can be named exactly, as in "/bullet/InfoBulletPets/1/Speed".
 */
#include "player/PetTables.h"

#include "engine/resource/JsonPointer.h"
#include "engine/resource/Resources.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
using engine::JsonPointerAppend;

PetTuning ReadPet(const TuningReader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"skeleton", "at", "gun", "LifeTimeDefault", "TimeAttack"});
    PetTuning t;
    t.skeleton = r.Skeleton(r.Required(j, at, "skeleton"), JsonPointerAppend(at, "skeleton"));
    t.at = r.Point(r.Required(j, at, "at"), JsonPointerAppend(at, "at"));
    t.gun = r.Point(r.Required(j, at, "gun"), JsonPointerAppend(at, "gun"));
    // The last two arguments are the limits, in seconds here.
    t.LifeTimeDefault = r.Number(j, at, "LifeTimeDefault", 0.1f, 600.0f);
    // Below this a pet fires every frame: a typing slip, not a pet.
    t.TimeAttack = r.Number(j, at, "TimeAttack", 0.05f, 10.0f);
    return t;
}

BulletPet::InfoBulletPet ReadShot(const TuningReader& r, const Json& j, const std::string& at) {
    r.Object(j, at, {"Speed", "Damage", "Sprite", "TypeAttackPet"});
    BulletPet::InfoBulletPet info;
    info.Speed = r.Number(j, at, "Speed", 0.5f, 100.0f);
    info.Damage = r.Number(j, at, "Damage", 0.0f, 1000.0f);
    info.Sprite = r.Sprite(r.Required(j, at, "Sprite"), JsonPointerAppend(at, "Sprite"));
    // Kept in a variable because both the type check and the refusal below report it.
    const std::string kindAt = JsonPointerAppend(at, "TypeAttackPet");
    const std::string kind = r.Text(r.Required(j, at, "TypeAttackPet"), kindAt);
    // The match is exact: "freeze" in lower case is refused.
    if (kind == "Freeze")
        info.TypeAttackPet = TypeAttackPet::Freeze;
    else if (kind == "Damage")
        info.TypeAttackPet = TypeAttackPet::Damage;
    else
        r.Fail(kindAt, "\"" + kind + "\" is not an attack (Freeze, Damage)");
    return info;
}

}  // namespace

PetTables PetTables::Parse(const nlohmann::json& document, const std::string& file,
                           const TuningCatalog& catalog) {
    TuningReader r(file, catalog);
    r.Object(document, "", {"version", "description", "Pet1", "Pet2", "bullet"});
    // Comes before any pet or shot is read, so a wrong version is met before values that were laid
    // out for it.
    r.Header(document, kVersion);
    PetTables t;
    t.pets[0] = ReadPet(r, r.Required(document, "", "Pet1"), "/Pet1");
    t.pets[1] = ReadPet(r, r.Required(document, "", "Pet2"), "/Pet2");
    const Json& bullet =
        r.Object(r.Required(document, "", "bullet"), "/bullet", {"radius", "InfoBulletPets"});
    t.radius = r.Number(bullet, "/bullet", "radius", 0.01f, 2.0f);
    // InfoBulletPets is a vector, unlike the fixed array of pets, so the size check below is what
    // lets PetTemplates index it by TypePet.
    const Json& shots =
        r.Array(r.Required(bullet, "/bullet", "InfoBulletPets"), "/bullet/InfoBulletPets", 2);
    // One entry per TypePet, in its order: a third would belong to no pet.
    if (shots.size() != 2)
        r.Fail("/bullet/InfoBulletPets",
               "must hold exactly 2 entries (Pet1, Pet2), not " + std::to_string(shots.size()));
    for (size_t i = 0; i < shots.size(); ++i)
        t.InfoBulletPets.push_back(
            ReadShot(r, shots[i], JsonPointerAppend("/bullet/InfoBulletPets", i)));
    return t;
}

PetTables PetTables::Load(const engine::Resources& resources, const TuningCatalog& catalog) {
    // The name with its extension is for messages; LoadJson takes the bare asset name.
    std::string file(kAsset);
    file += ".json";
    return Parse(resources.LoadJson(kAsset), file, catalog);
}

/*
 * Turns a JSON document of bullet templates into prefabs that build complete bullet objects. Parse
 * first reads every entry into a plain definition, then makes the prefabs, fragments before the
 * bombs that carry them, and last ties the manager names to templates. A prefab only stores a
 * closure; sprites, colliders and bullet components are created when it runs. Shipped keeps one
 * parsed set per resource root, and the two lookup methods serve prefabs from such a set.
 */
#include "enemies/EnemyBullets.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/BulletEnemy12.h"
#include "enemies/BulletEnemy13.h"
#include "enemies/BulletEnemy15.h"
#include "enemies/BulletEnemy16.h"
#include "enemies/BulletEnemy17.h"
#include "enemies/BulletEnemy18.h"
#include "enemies/BulletEnemy19.h"
#include "enemies/BulletEnemy2.h"
#include "enemies/BulletEnemy20.h"
#include "enemies/BulletEnemy21.h"
#include "enemies/BulletEnemy22.h"
#include "enemies/BulletEnemy22_1.h"
#include "enemies/BulletEnemy24.h"
#include "enemies/BulletEnemy25.h"
#include "enemies/BulletEnemy4.h"
#include "enemies/BulletEnemy6.h"
#include "enemies/BulletEnemy8.h"
#include "enemies/EnemyBulletArt.h"
#include "enemies/EnemyTemplateReader.h"
#include "enemies/GlowPulse.h"
#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/audio/JsonFields.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/DataError.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using engine::GameObject;

// Gives every bullet class the same function signature, so the table below can hold them side by
// side. B has to derive from Bullet for the returned reference to convert.
template <class B>
Bullet& Add(GameObject& root) {
    return root.AddComponent<B>();
}

struct BulletClass {
    const char* name;
    Bullet& (*add)(GameObject&);
};

// The seventeen classes, by the name a template gives.
constexpr BulletClass kClasses[] = {
    {"BulletEnemy2", Add<BulletEnemy2>},     {"BulletEnemy4", Add<BulletEnemy4>},
    {"BulletEnemy6", Add<BulletEnemy6>},     {"BulletEnemy8", Add<BulletEnemy8>},
    {"BulletEnemy12", Add<BulletEnemy12>},   {"BulletEnemy13", Add<BulletEnemy13>},
    {"BulletEnemy15", Add<BulletEnemy15>},   {"BulletEnemy16", Add<BulletEnemy16>},
    {"BulletEnemy17", Add<BulletEnemy17>},   {"BulletEnemy18", Add<BulletEnemy18>},
    {"BulletEnemy19", Add<BulletEnemy19>},   {"BulletEnemy20", Add<BulletEnemy20>},
    {"BulletEnemy21", Add<BulletEnemy21>},   {"BulletEnemy22", Add<BulletEnemy22>},
    {"BulletEnemy22_1", Add<BulletEnemy22_1>}, {"BulletEnemy24", Add<BulletEnemy24>},
    {"BulletEnemy25", Add<BulletEnemy25>},
};

// The result points into the constant table, so definitions and prefab closures can keep it for as
// long as they like. An unknown name gives null.
const BulletClass* FindClass(std::string_view name) {
    for (const BulletClass& c : kClasses)
        if (name == c.name) return &c;
    return nullptr;
}

// The document has to name a template for each of these. A manager's number need not match a
// bullet class: there is a BulletEnemy5Manager but no BulletEnemy5 in the table above.
constexpr const char* kManagers[] = {"BulletEnemy4Manager", "BulletEnemy5Manager", "BulletEnemy6Manager",
                                     "BulletEnemy8Manager"};

// Each puff is a child object with its own sprite, so this caps the extra objects one comet
// creates.
constexpr int kMaxTrail = 6;
constexpr int kBurstSparks = 18;

// One template's checked values, copied whole into its prefab. The fragment name is read only for
// BulletEnemy22, and Parse uses an empty one to recognise templates that need no other template.
struct Def {
    std::string name;
    const BulletClass* type = nullptr;
    float speed = 0.0f;
    float radius = 0.1f;
    std::string look;
    float size = 1.0f;
    // Class 21.
    std::string trailLook;
    int trail = 0;
    // Class 22.
    std::string fragment;
    engine::Color burst = engine::Color::White();
};

// Checks the name while the document is being read, so a misspelt look is reported at its place in
// the file and not when a bullet is first built.
std::string LookIn(engine::JsonFields& fields, const char* key) {
    const std::string look = fields.RequireString(key);
    if (!EnemyBulletArt::IsLook(look)) fields.Fail(fields.PointerTo(key), "no bullet look is called '" + look + "'");
    return look;
}

Def ReadDef(const std::string& file, const std::string& name, const nlohmann::json& value,
            const std::string& pointer) {
    engine::JsonFields f(file, value, pointer);
    Def d;
    d.name = name;
    const std::string type = f.RequireString("class");
    d.type = FindClass(type);
    // Later code dereferences the type without testing it, so nothing may continue past this point
    // with a null one.
    if (!d.type) f.Fail(f.PointerTo("class"), "'" + type + "' is not an enemy bullet class");
    d.speed = f.RequireNumber("speed", 0.0f, 40.0f);
    d.radius = f.RequireNumber("radius", 0.02f, 2.0f);
    d.look = LookIn(f, "look");
    // Scales the picture only; the collider uses the radius as given. An orb_pink at size 2 is
    // drawn 0.68 units across while a radius of 0.1 stays 0.1, so the two have to be tuned
    // together.
    d.size = f.Number("size", 1.0f, 0.1f, 5.0f);
    const bool trails = type == "BulletEnemy21";
    const bool bombs = type == "BulletEnemy22";
    // The class decides which extra fields are read, which is why it is fetched before everything
    // else.
    if (trails) {
        engine::JsonFields trail = f.Object("trail");
        d.trailLook = LookIn(trail, "look");
        d.trail = trail.Integer("count", 3, 1, kMaxTrail);
        trail.Finish();
    }
    if (bombs) {
        d.fragment = f.RequireString("fragment");
        d.burst = EnemyTemplateReader::ReadColor(f, "burst");
    }
    f.Finish();
    return d;
}

// Also used for comet puffs, which pass the comet's own size and so grow along with its head. At
// size 1 the sprite keeps its natural dimensions.
GameObject& Sprite(GameObject& root, const std::string& look, float size, int order) {
    auto& sprite = root.AddComponent<engine::SpriteRenderer>(EnemyBulletArt::SpriteId(look));
    sprite.SetSortingOrder(order);
    if (size != 1.0f) sprite.SetSize(sprite.size() * size);
    return root;
}

// The flash of a bomb's burst: a shock ring and a spray of sparks in its colour.
engine::Prefab BurstEffect(engine::Color colour) {
    return engine::Prefab("bomb burst", [colour](GameObject& root) {
        engine::ParticleSettings look;
        look.emitOnEnable = kBurstSparks;
        look.startColor = colour;
        // The same colour at zero alpha, so sparks fade away without shifting hue.
        look.endColor = colour.WithAlpha(0.0f);
        look.startSize = 0.22f;
        look.minSpeed = 1.5f;
        look.maxSpeed = 4.0f;
        look.minLifetime = 0.25f;
        look.maxLifetime = 0.6f;
        look.drag = 2.0f;
        root.AddComponent<engine::ParticleBurst>(look).SetSortingOrder(EnemyBulletArt::kSortingOrder - 1);
        // The ring gets a child object because the root already carries the sparks, and its pulse
        // then works on a sprite of its own.
        GameObject& ring = root.scene().CreateObject("ring", &root.transform());
        auto& sprite = ring.AddComponent<engine::SpriteRenderer>(EnemyBulletArt::SpriteId("ring"));
        sprite.SetSortingOrder(EnemyBulletArt::kSortingOrder - 1);
        // The ring picture is white, so the pulse colour tints it, and additive blending brightens
        // whatever lies beneath.
        sprite.SetBlendMode(engine::BlendMode::Additive);
        sprite.SetSize({1.6f, 1.6f});
        auto& pulse = ring.AddComponent<GlowPulse>();
        pulse.sprite = &sprite;
        pulse.color = colour;
        pulse.fromScale = 0.2f;
        pulse.toScale = 1.0f;
        pulse.seconds = 0.35f;
    });
}

}  // namespace

EnemyBullets EnemyBullets::Parse(const nlohmann::json& document, const std::string& file) {
    engine::JsonFields top(file, document, "");
    const nlohmann::json& version = top.Require("version");
    // The type is tested before the value is fetched, so a string or a fraction such as 1.0 is
    // refused with this message instead of raising a conversion error from the JSON library.
    if (!version.is_number_integer() || version.get<long long>() != kVersion)
        top.Fail("/version", "unsupported version " + version.dump() + ", expected 1");
    const nlohmann::json& list = top.Require("bullets");
    if (!list.is_object() || list.empty()) top.Fail("/bullets", "expected an object of bullet templates");
    std::vector<Def> defs;
    for (auto it = list.begin(); it != list.end(); ++it)
        defs.push_back(ReadDef(file, it.key(), it.value(), engine::JsonPointerAppend("/bullets", it.key())));

    EnemyBullets bullets;
    // Fragments first, so a bomb finds its fragment's template.
    auto make = [&bullets](const Def& d, engine::Prefab fragment) {
        // The definition and the fragment are captured by value because the prefab outlives the
        // local list of definitions. Only the outer lambda refers to the result being filled, and
        // it is not used after Parse returns.
        bullets.templates_[d.name] = engine::Prefab(d.name, [d, fragment](GameObject& root) {
            // Runs for every bullet built, against the engine current at that moment, so the
            // sprite ids exist before the next steps name them. After the first time it finds them
            // all registered.
            EnemyBulletArt::Register(engine::Engine::Current().renderWorld().textures());
            root.layer = engine::Physics::NameToLayer("Enemy");
            root.AddComponent<engine::CircleCollider2D>(d.radius).isTrigger = true;
            Sprite(root, d.look, d.size, EnemyBulletArt::kSortingOrder);
            Bullet& bullet = d.type->add(root);
            bullet._speed = d.speed;
            // Finds the sprite added a few steps earlier, so the Sprite call has to stay ahead of
            // this.
            bullet.SpriteRender = root.GetComponent<engine::SpriteRenderer>();
            // The cast yields null for other classes, which skip the block. A comet receives
            // pointers to its puffs, which are children of the bullet and drawn half transparent,
            // one sorting step behind the head.
            if (auto* comet = dynamic_cast<BulletEnemy21*>(&bullet)) {
                for (int i = 0; i < d.trail; ++i) {
                    GameObject& puff = root.scene().CreateObject("trail", &root.transform());
                    Sprite(puff, d.trailLook, d.size, EnemyBulletArt::kSortingOrder - 1);
                    auto* sprite = puff.GetComponent<engine::SpriteRenderer>();
                    sprite->SetColor(engine::Color::White().WithAlpha(0.5f));
                    comet->eff.push_back({&puff.transform(), sprite});
                }
            }
            // Other classes are built with an empty fragment prefab, which is not read outside
            // this block.
            if (auto* bomb = dynamic_cast<BulletEnemy22*>(&bullet)) {
                bomb->bullet = fragment;
                bomb->effTemplate = BurstEffect(d.burst);
            }
        });
    };
    // The JSON library iterates objects in key order, so a bomb named "bomb" comes before a
    // fragment named "shard". A single pass would look up the fragment before it was made.
    for (const Def& d : defs)
        if (d.fragment.empty()) make(d, {});
    for (const Def& d : defs) {
        if (d.fragment.empty()) continue;
        const std::string at = engine::JsonPointerAppend(engine::JsonPointerAppend("/bullets", d.name), "fragment");
        // Searches the definitions and not the finished prefabs, because the class check below
        // needs the type.
        auto found = std::find_if(defs.begin(), defs.end(), [&](const Def& o) { return o.name == d.fragment; });
        if (found == defs.end()) top.Fail(at, "no bullet template is called '" + d.fragment + "'");
        // This also stops a bomb from naming itself or another bomb, so bursts cannot chain.
        if (std::string_view(found->type->name) != "BulletEnemy22_1")
            top.Fail(at, "a bomb bursts into BulletEnemy22_1 fragments, not " + std::string(found->type->name));
        // The lookup cannot miss: BulletEnemy22_1 templates have no fragment of their own, so the
        // first pass has already made them.
        make(d, bullets.templates_.at(d.fragment));
    }

    // Read last, because each name is checked against the templates made above.
    engine::JsonFields managers = top.Object("managers");
    for (const char* m : kManagers) {
        const std::string name = managers.RequireString(m);
        if (!bullets.Has(name)) managers.Fail(managers.PointerTo(m), "no bullet template is called '" + name + "'");
        bullets.managers_[m] = name;
    }
    managers.Finish();
    top.Finish();
    return bullets;
}

EnemyBullets EnemyBullets::Load(const engine::Resources& resources) {
    return Parse(resources.LoadJson(kAsset), resources.FileOf(kAsset, ".json"));
}

// Each resource root gets its own entry, and entries are never replaced or erased, so returned
// references stay valid when the engine switches to another root. If loading throws, the entry
// stays null and the next call tries again.
const EnemyBullets& EnemyBullets::Shipped() {
    static std::map<std::string, std::unique_ptr<EnemyBullets>> loaded;
    const engine::Resources& resources = engine::Engine::Current().resources();
    std::unique_ptr<EnemyBullets>& entry = loaded[resources.root()];
    if (!entry) entry = std::make_unique<EnemyBullets>(Load(resources));
    return *entry;
}

// A missing name here is a mistake in the calling code, not in the data, hence the logic_error.
// The reference is valid as long as this object and its map entry are.
const engine::Prefab& EnemyBullets::Template(std::string_view name) const {
    auto it = templates_.find(name);
    if (it == templates_.end()) throw std::logic_error("no enemy bullet template '" + std::string(name) + "'");
    return it->second;
}

// Goes from manager to template name to prefab. Parse has already checked that the name exists, so
// for a parsed set only an unknown manager can fail.
const engine::Prefab& EnemyBullets::ManagerTemplate(std::string_view manager) const {
    auto it = managers_.find(manager);
    if (it == managers_.end()) throw std::logic_error("no enemy bullet manager '" + std::string(manager) + "'");
    return Template(it->second);
}

/*
 * Builds the prefabs that enemies, bosses, bullets and effects are made from. Asking for an enemy
 * kind's template reads its JSON file and skeleton; the returned prefab keeps both in its builder,
 * which adds components to a bare object when it runs and checks the remaining fields on the way.
 * Bosses and shared bullets come from their own loaders. The file-based builders need a current
 * engine, so the asset check creates a scratch one, loads the bullets into it and then builds each
 * kind once. A fault in an enemy file travels as an exception, while one in a boss file is logged
 * and becomes an empty result.
 */
#include "level/EnemyTemplates.h"

#include "bosses/BossRegistry.h"
#include "bosses/HealthBar.h"
#include "enemies/AttackTell.h"
#include "enemies/Enemy.h"
#include "enemies/Enemy1.h"
#include "enemies/Enemy10.h"
#include "enemies/Enemy11.h"
#include "enemies/Enemy12.h"
#include "enemies/Enemy13.h"
#include "enemies/Enemy14.h"
#include "enemies/Enemy15.h"
#include "enemies/Enemy16.h"
#include "enemies/Enemy17.h"
#include "enemies/Enemy18.h"
#include "enemies/Enemy19.h"
#include "enemies/Enemy1Attack.h"
#include "enemies/Enemy2.h"
#include "enemies/Enemy20.h"
#include "enemies/Enemy21.h"
#include "enemies/Enemy22.h"
#include "enemies/Enemy23.h"
#include "enemies/Enemy24.h"
#include "enemies/Enemy25.h"
#include "enemies/Enemy26.h"
#include "enemies/Enemy3.h"
#include "enemies/Enemy4.h"
#include "enemies/Enemy5.h"
#include "enemies/Enemy6.h"
#include "enemies/Enemy7.h"
#include "enemies/Enemy8.h"
#include "enemies/Enemy9.h"
#include "enemies/EnemyArt.h"
#include "enemies/EnemyBulletArt.h"
#include "enemies/EnemyBullets.h"
#include "enemies/EnemyEffectDie.h"
#include "enemies/EnemyTemplateReader.h"
#include "enemies/GlowPulse.h"
#include "enemies/HitFlash.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/platform/Log.h"
#include "engine/resource/Resources.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "engine/resource/DataError.h"
#include "engine/resource/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/skeleton/SkeletonSystem.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using engine::GameObject;

// Gives every kind the same signature: AddComponent returns the concrete class and the return
// converts it to EnemyKind&, so a plain function pointer in the table can stand for a class.
template <class K>
EnemyKind& Add(GameObject& body) {
    return body.AddComponent<K>();
}

struct KindClass {
    TypeEnemy kind;
    EnemyKind& (*add)(GameObject&);
};

// The registry: one line per kind, in TypeEnemy order.
constexpr KindClass kKinds[] = {
    {TypeEnemy::enemy1, Add<Enemy1>},   {TypeEnemy::enemy2, Add<Enemy2>},   {TypeEnemy::enemy3, Add<Enemy3>},
    {TypeEnemy::enemy4, Add<Enemy4>},   {TypeEnemy::enemy5, Add<Enemy5>},   {TypeEnemy::enemy6, Add<Enemy6>},
    {TypeEnemy::enemy7, Add<Enemy7>},   {TypeEnemy::enemy8, Add<Enemy8>},   {TypeEnemy::enemy9, Add<Enemy9>},
    {TypeEnemy::enemy10, Add<Enemy10>}, {TypeEnemy::enemy11, Add<Enemy11>}, {TypeEnemy::enemy12, Add<Enemy12>},
    {TypeEnemy::enemy13, Add<Enemy13>}, {TypeEnemy::enemy14, Add<Enemy14>}, {TypeEnemy::enemy15, Add<Enemy15>},
    {TypeEnemy::enemy16, Add<Enemy16>}, {TypeEnemy::enemy17, Add<Enemy17>}, {TypeEnemy::enemy18, Add<Enemy18>},
    {TypeEnemy::enemy19, Add<Enemy19>}, {TypeEnemy::enemy20, Add<Enemy20>}, {TypeEnemy::enemy21, Add<Enemy21>},
    {TypeEnemy::enemy22, Add<Enemy22>}, {TypeEnemy::enemy23, Add<Enemy23>}, {TypeEnemy::enemy24, Add<Enemy24>},
    {TypeEnemy::enemy25, Add<Enemy25>}, {TypeEnemy::enemy26, Add<Enemy26>},
};
// Catches a missing or extra row when compiling, but not a misplaced one. ForEnemy uses the enum
// value as the index, so two swapped rows would compile and give each kind the other's class.
static_assert(std::size(kKinds) == EnemyTemplates::kEnemyKinds);

constexpr int kBurstParticles = 14;
constexpr int kFlashParticles = 5;
constexpr int kBlastParticles = 40;
constexpr float kBarHeight = 0.09f;
// Orders are relative to the enemy's body: the bar's background lies at +2 and its fill at +3,
// level with the tell, while the death burst goes above them at +4 and +5.
constexpr int kBarOrder = EnemyArt::kSortingOrder + 2;
constexpr int kTellOrder = EnemyArt::kSortingOrder + 3;

// A kind's file as read once: the document, the name messages use, its skeleton.
struct KindFile {
    std::string file;
    nlohmann::json document;
    // Handed to the SkeletonAnimation of each enemy built from this file, so they work from one
    // set of skeleton data.
    std::shared_ptr<const engine::SkeletonData> skeleton;
};

// Loads what can be read without an object to build on. The file name is looked up first because
// the errors below quote it. The other fields are only checked when BuildKind runs. Needs a
// current engine, and throws when the skeleton entry is missing, not a string or badly formed.
std::shared_ptr<const KindFile> ReadKind(TypeEnemy kind) {
    engine::Engine& engine = engine::Engine::Current();
    const std::string id = "enemies/" + std::string(ToString(kind));
    auto file = std::make_shared<KindFile>();
    file->file = engine.resources().FileOf(id, ".json");
    file->document = engine.resources().LoadJson(id);
    const auto skeleton = file->document.find("skeleton");
    // find also gives end() when the document is not an object, so a file that holds an array, for
    // example, ends in this message and not in a JSON type error.
    if (skeleton == file->document.end() || !skeleton->is_string())
        throw engine::DataError(file->file, "/skeleton", "expected the identifier of a skeleton");
    const std::string skeletonId = skeleton->get<std::string>();
    // Checked before the lookup, so that a malformed identifier is reported against this file and
    // its /skeleton entry.
    if (!engine::SkeletonLibrary::IsValidId(skeletonId))
        throw engine::DataError(file->file, "/skeleton", "'" + skeletonId + "' is not an asset identifier");
    file->skeleton = engine.skeletons().library().Get(skeletonId);
    return file;
}

// Reads a point written as exactly two numbers, each from -10 to 10. A bad element is reported by
// its own pointer: for [0.5, 12] the message points at the key followed by "/1".
engine::Vector2 ReadPoint(engine::JsonFields& fields, const char* key) {
    const nlohmann::json& at = fields.Require(key);
    const std::string pointer = fields.PointerTo(key);
    // Fail has to leave the function here, since the next statement reads at[0] and at[1] without
    // another test.
    if (!at.is_array() || at.size() != 2) fields.Fail(pointer, "expected [x, y]");
    return {fields.CheckNumber(at[0], pointer + "/0", -10.0f, 10.0f),
            fields.CheckNumber(at[1], pointer + "/1", -10.0f, 10.0f)};
}

// Makes an object under the root with a position local to it, so it follows the enemy as it moves.
// The z offset is 0; what lies in front is decided by sorting orders.
GameObject& Child(GameObject& root, const char* name, engine::Vector2 at) {
    GameObject& child = root.scene().CreateObject(name, &root.transform());
    child.transform().SetLocalPosition({at.x, at.y, 0.0f});
    return child;
}

// Reads and finishes its section before creating any object, so a bad value throws before a
// half-made bar hangs on the enemy. The bar is a background with a fill on a child object, and the
// HealthBar component sits beside the background.
void MakeBar(GameObject& root, Enemy& enemy, engine::JsonFields& fields) {
    const engine::Vector2 at = ReadPoint(fields, "at");
    const float width = fields.RequireNumber("width", 0.1f, 5.0f);
    fields.Finish();
    GameObject& bar = Child(root, "health", at);
    auto& back = bar.AddComponent<engine::SpriteRenderer>(engine::TextureLibrary::kWhite);
    // The background is 0.06 larger than the fill both ways, which leaves a dark rim: a bar of
    // width 1.2 gets a background of 1.26 by 0.15 behind a fill of 1.2 by 0.09.
    back.SetSize({width + 0.06f, kBarHeight + 0.06f});
    back.SetColor(engine::Color::Hex(0x120a14, 0.85f));
    back.SetSortingOrder(kBarOrder);
    // The fill starts at the bar's left end and has its pivot on its left edge, so resizing it
    // moves only the right end. With width 1.2 it runs from -0.6 to 0.6.
    GameObject& fill = Child(bar, "fill", {-width / 2.0f, 0.0f});
    auto& sprite = fill.AddComponent<engine::SpriteRenderer>(engine::TextureLibrary::kWhite);
    sprite.SetPivot({0.0f, 0.5f});
    sprite.SetSize({width, kBarHeight});
    sprite.SetSortingOrder(kBarOrder + 1);
    auto& health = bar.AddComponent<HealthBar>();
    // These are plain pointers. They hold because the fill, the bar and the enemy belong to one
    // object tree. spriteWidth must equal the full width given to the fill above.
    health.spriteHealth = &sprite;
    health.spriteWidth = width;
    enemy.HealthBar = &health;
}

// Like MakeBar, it reads the whole section first. The file's colour and size go to the AttackTell
// and not to the sprite, which is left as a 1 by 1 quad for that component to work on.
AttackTell& MakeTell(GameObject& root, engine::JsonFields& fields) {
    const engine::Vector2 at = ReadPoint(fields, "at");
    const engine::Color colour = EnemyTemplateReader::ReadColor(fields, "color");
    const float size = fields.RequireNumber("size", 0.1f, 4.0f);
    fields.Finish();
    GameObject& glow = Child(root, "tell", at);
    // The "glow" picture has to be registered by now; BuildKind does that as its first step.
    auto& sprite = glow.AddComponent<engine::SpriteRenderer>(EnemyBulletArt::SpriteId("glow"));
    sprite.SetSize({1.0f, 1.0f});
    sprite.SetBlendMode(engine::BlendMode::Additive);
    sprite.SetSortingOrder(kTellOrder);
    auto& tell = glow.AddComponent<AttackTell>();
    tell.sprite = &sprite;
    tell.color = colour;
    tell.size = size;
    return tell;
}

// Runs for each object made from the prefab and turns the bare root into a complete, inactive
// enemy. Fields are validated as they are used, so a wrong one throws from here, after some
// components may already have been added. The file is shared by all enemies of the template and is
// only read.
void BuildKind(GameObject& root, TypeEnemy kind, EnemyKind& (*add)(GameObject&), const KindFile& file) {
    engine::Engine& engine = engine::Engine::Current();
    // Done on each build because a template can be run on an engine whose textures do not hold
    // this art yet, such as the scratch engine in Check.
    EnemyArt::Register(engine.renderWorld().textures());
    EnemyBulletArt::Register(engine.renderWorld().textures());
    EnemyTemplateReader reader(file.file, file.document, root, *file.skeleton, EnemyBullets::Shipped());
    engine::JsonFields& top = reader.top();
    const nlohmann::json& version = top.Require("version");
    // The type test comes first, so get runs only on an integer. Both 1.0 and "1" are refused, and
    // dump shows the value as the file has it.
    if (!version.is_number_integer() || version.get<long long>() != 1)
        top.Fail("/version", "unsupported version " + version.dump() + ", expected 1");
    top.Find("skeleton");  // read when the file was loaded

    root.layer = engine::Physics::NameToLayer("Enemy");
    {
        engine::JsonFields collider = top.Object("collider");
        const float radius = collider.RequireNumber("radius", 0.05f, 3.0f);
        const engine::Vector2 offset = ReadPoint(collider, "offset");
        collider.Finish();
        root.AddComponent<engine::CircleCollider2D>(radius, offset).isTrigger = true;
    }
    auto& skeleton = root.AddComponent<engine::SkeletonAnimation>(file.skeleton);
    root.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(EnemyArt::kSortingOrder);
    // The hit flash: the same skeleton drawn again, additively, in a white that fades; it draws
    // nothing while its alpha is 0.
    auto& glare = root.AddComponent<engine::SkeletonRenderer>();
    glare.SetSortingOrder(EnemyArt::kSortingOrder);
    glare.SetBlendMode(engine::BlendMode::Additive);
    glare.SetColor(engine::Color::White().WithAlpha(0.0f));
    // The kind's component goes on once the collider, skeleton and renderers exist. The
    // assignments that follow fill in what Configure and the running enemy find through plain
    // pointers.
    EnemyKind& enemy = add(root);
    enemy._settings.Type = kind;
    enemy._settings.skeAni = &skeleton;
    enemy.trnCenter = &Child(root, "center", ReadPoint(top, "center")).transform();
    enemy.color = EnemyTemplateReader::ReadColor(top, "color");
    enemy.burstSize = top.Number("burstSize", 1.0f, 0.2f, 5.0f);
    enemy.isMiniBoss = top.Boolean("miniBoss", false);
    // The flag and the section must agree. A bar on an ordinary enemy is an error, so a forgotten
    // "miniBoss" shows up at once and the bar is not silently dropped.
    if (enemy.isMiniBoss) {
        engine::JsonFields bar = top.Object("healthBar");
        MakeBar(root, enemy, bar);
    } else if (top.Has("healthBar")) {
        top.Fail("/healthBar", "only a mini-boss shows a health bar");
    }
    // The tell is optional: without the section no glow object is made and the enemy's pointer
    // keeps its default.
    if (top.Has("tell")) {
        engine::JsonFields tell = top.Object("tell");
        enemy.tell = &MakeTell(root, tell);
    }
    auto& flash = root.AddComponent<HitFlash>();
    flash.glare = &glare;
    enemy.hitFlash = &flash;

    // The kind reads its own settings from the same reader, so this must come before
    // reader.Finish(). It comes after the assignments above so that the type, skeleton, centre,
    // tell and hit flash are already in place.
    enemy.Configure(reader);
    reader.Finish();
    // The template's starting animation, as a skeleton asset would carry one: a fresh enemy
    // always has an entry for its first animation change to end.
    skeleton.state().SetAnimation(0, enemy.STATE_IDLE, true);
    // The pool hands an enemy out inactive; its own start activates and counts it.
    root.SetActive(false);
}

}  // namespace

// The kind must be one of the table's, as its value is used directly as an index. The file is read
// here, once per call, and the builder shares ownership of it, so the parsed document lives as
// long as a copy of the prefab does.
PoolEnemy<Enemy>::Template EnemyTemplates::ForEnemy(TypeEnemy kind) {
    const KindClass& entry = kKinds[static_cast<size_t>(kind)];
    std::shared_ptr<const KindFile> file = ReadKind(kind);
    auto add = entry.add;
    return {engine::Prefab(std::string(ToString(kind)),
                           [kind, add, file](GameObject& root) { BuildKind(root, kind, add, *file); }),
            kind};
}

// Reads no file. The callback must add the enemy component to the body and return it; the collider
// is already there when it runs. Only the type and the centre are filled in afterwards, so the
// class gets no skeleton, tell, bar or hit flash from here.
PoolEnemy<Enemy>::Template EnemyTemplates::ForEnemy(TypeEnemy kind, EnemyClass enemyClass) {
    std::string name(ToString(kind));
    return {engine::Prefab(name,
                           [kind, enemyClass](GameObject& root) {
                               root.layer = engine::Physics::NameToLayer("Enemy");
                               root.AddComponent<engine::CircleCollider2D>(kBodyRadius).isTrigger =
                                   true;
                               Enemy& enemy = enemyClass(root);
                               enemy._settings.Type = kind;
                               enemy.trnCenter =
                                   &root.scene().CreateObject("center", &root.transform()).transform();
                               root.SetActive(false);
                           }),
            kind};
}

// One unreadable file throws out of the loop, so the caller gets the full list or none at all.
// Check is the variant that carries on past a fault.
std::vector<PoolEnemy<Enemy>::Template> EnemyTemplates::AllEnemies() {
    std::vector<PoolEnemy<Enemy>::Template> all;
    for (int k = 0; k < kEnemyKinds; ++k) all.push_back(ForEnemy(static_cast<TypeEnemy>(k)));
    return all;
}

// Refuses to run beside a current engine because the builders reach theirs through
// Engine::Current(), which must be the scratch one. The first exception ends a kind's build, so
// each kind adds at most one line, and a second fault in the same file appears only once the first
// is gone.
std::vector<std::string> EnemyTemplates::Check(const std::string& assetsDir) {
    if (engine::Engine::HasCurrent()) throw std::logic_error("the template check makes its own engine");
    std::vector<std::string> faults;
    engine::EngineSettings settings;
    settings.assetsDir = assetsDir;
    std::unique_ptr<engine::Engine> scratch;
    try {
        scratch = std::make_unique<engine::Engine>(settings);
    } catch (const std::exception&) {
        // The engine reads the layer file first; its fault is reported by the layer check.
        return faults;
    }
    try {
        // The kind builders work with the shipped bullets, so a fault here is returned alone and
        // no kind is tried.
        EnemyBullets::Load(scratch->resources());
    } catch (const std::exception& e) {
        faults.push_back(e.what());
        return faults;
    }
    for (int k = 0; k < kEnemyKinds; ++k) {
        // The try is inside the loop so that one bad kind does not hide the next: with enemy3 and
        // enemy9 faulty, both are listed. It covers reading the file as well as building the
        // object.
        try {
            scratch->scene().Instantiate(ForEnemy(static_cast<TypeEnemy>(k)).prefab);
        } catch (const std::exception& e) {
            faults.push_back(e.what());
        }
    }
    return faults;
}

namespace {

// Turns any failure into a log entry and an empty result, so callers test for a value and need no
// catch of their own.
std::optional<BossRegistry::Loaded> LoadBoss(TypeBoss kind) {
    try {
        if (engine::Engine::HasCurrent()) {
            engine::Engine& engine = engine::Engine::Current();
            return BossRegistry::Load(engine.resources(), engine.skeletons().library(), kind);
        }
        // Asked outside a running game: the shipped assets.
        const std::string assets = engine::EngineSettings{}.assetsDir;
        // These two exist only during this call, so whatever Load returns must not refer back to
        // them.
        engine::Resources resources(assets);
        engine::SkeletonLibrary skeletons(assets);
        return BossRegistry::Load(resources, skeletons, kind);
    } catch (const std::exception& e) {
        // A level with this boss is refused by the validator; the others play on.
        engine::Log::Error(e.what());
        return std::nullopt;
    }
}

}  // namespace

// Loads the boss again on each call and keeps only the prefab; the list of enemies it launches is
// dropped.
std::optional<engine::Prefab> EnemyTemplates::ForBoss(TypeBoss kind) {
    if (std::optional<BossRegistry::Loaded> loaded = LoadBoss(kind)) return std::move(loaded->prefab);
    return std::nullopt;
}

// Costs a complete load, and a boss that cannot be read is logged again each time this is asked.
bool EnemyTemplates::HasBossTemplate(TypeBoss kind) { return ForBoss(kind).has_value(); }

// Positions must keep matching the enum, so a boss that fails to load still takes a slot: if kind
// 2 fails, all[2] is an empty prefab and all[3] is still kind 3. The launches list is first reset
// to seven empty entries, which discards earlier content and leaves a failed kind's entry empty.
std::vector<engine::Prefab> EnemyTemplates::AllBosses(std::vector<std::vector<std::pair<TypeEnemy, int>>>* launches) {
    std::vector<engine::Prefab> all;
    if (launches) launches->assign(static_cast<size_t>(kBossKinds), {});
    for (int k = 0; k < kBossKinds; ++k) {
        std::optional<BossRegistry::Loaded> loaded = LoadBoss(static_cast<TypeBoss>(k));
        all.push_back(loaded ? loaded->prefab : engine::Prefab());
        if (loaded && launches) (*launches)[static_cast<size_t>(k)] = loaded->launches;
    }
    return all;
}

engine::Prefab EnemyTemplates::SharedBullet(std::string_view manager) {
    return EnemyBullets::Shipped().ManagerTemplate(manager);
}

// Two bursts make up the effect: debris on the root and a bright flare on a child. Before drag,
// the fastest and longest-lived debris could travel 3.6 * 0.8 = 2.88 units.
engine::Prefab EnemyTemplates::EffectDie() {
    return engine::Prefab("enemy death burst", [](GameObject& root) {
        auto& burst = root.AddComponent<EnemyEffectDie>();
        engine::ParticleSettings look;
        look.emitOnEnable = kBurstParticles;
        look.startSize = 0.32f;
        look.minSpeed = 1.2f;
        look.maxSpeed = 3.6f;
        look.minLifetime = 0.35f;
        look.maxLifetime = 0.8f;
        look.drag = 1.5f;
        burst.particle = &root.AddComponent<engine::ParticleBurst>(look);
        burst.particle->SetSortingOrder(EnemyArt::kSortingOrder + 4);
        // Debris alone reads as a puff of smoke on the brighter grounds: a flare at the middle
        // tells the player at a glance that the enemy blew up.
        engine::ParticleSettings core;
        // The flare swells from 0.9 to 1.3 but moves at most 0.7 * 0.32 = 0.22 units, so it stays
        // in the middle. It is gone after 0.32 seconds, before the first debris can expire at
        // 0.35.
        core.emitOnEnable = kFlashParticles;
        core.startColor = engine::Color::Hex(0xfff8e0);
        core.startSize = 0.9f;
        core.endSize = 1.3f;
        core.minSpeed = 0.1f;
        core.maxSpeed = 0.7f;
        core.minLifetime = 0.18f;
        core.maxLifetime = 0.32f;
        GameObject& flare = root.scene().CreateObject("flash", &root.transform());
        burst.flash = &flare.AddComponent<engine::ParticleBurst>(core);
        burst.flash->SetBlendMode(engine::BlendMode::Additive);
        burst.flash->SetSortingOrder(EnemyArt::kSortingOrder + 5);
    });
}

// Combines a trigger circle, a burst of fire and a glowing ring, and leaves the object inactive
// like the enemy templates.
engine::Prefab EnemyTemplates::Enemy1Attack() {
    return engine::Prefab("enemy1 explosion", [](GameObject& root) {
        EnemyBulletArt::Register(engine::Engine::Current().renderWorld().textures());
        root.layer = engine::Physics::NameToLayer("Enemy");
        auto& circle = root.AddComponent<engine::CircleCollider2D>(0.9f);
        circle.isTrigger = true;
        // The leading :: is needed: inside this class the bare name means the static method being
        // defined, not the component.
        auto& blast = root.AddComponent<::Enemy1Attack>();
        blast.circleCollider2D = &circle;
        engine::ParticleSettings fire;
        fire.emitOnEnable = kBlastParticles;
        fire.startColor = engine::Color::Hex(0xfff0a0);
        // The end colour has alpha 0, so the fire fades out while it shrinks.
        fire.endColor = engine::Color::Hex(0xff3010, 0.0f);
        fire.startSize = 0.6f;
        fire.endSize = 0.15f;
        fire.minSpeed = 1.0f;
        fire.maxSpeed = 4.5f;
        fire.minLifetime = 0.3f;
        fire.maxLifetime = 1.1f;
        fire.drag = 2.5f;
        root.AddComponent<engine::ParticleBurst>(fire).SetSortingOrder(EnemyBulletArt::kSortingOrder);
        GameObject& ring = root.scene().CreateObject("ring", &root.transform());
        auto& sprite = ring.AddComponent<engine::SpriteRenderer>(EnemyBulletArt::SpriteId("ring"));
        sprite.SetBlendMode(engine::BlendMode::Additive);
        sprite.SetSize({2.0f, 2.0f});
        sprite.SetSortingOrder(EnemyBulletArt::kSortingOrder);
        auto& pulse = ring.AddComponent<GlowPulse>();
        pulse.sprite = &sprite;
        pulse.color = engine::Color::Hex(0xffb040);
        pulse.fromScale = 0.3f;
        pulse.toScale = 1.0f;
        // Taken from the attack's own constant, so the ring's timing follows when that value is
        // changed.
        pulse.seconds = ::Enemy1Attack::kLethalSeconds;
        root.SetActive(false);
    });
}

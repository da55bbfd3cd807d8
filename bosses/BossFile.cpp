/*
 * Turns a boss's JSON file into a checked description, then builds game objects from it. The
 * constructor reads the parts common to all kinds into a shared body; a kind then asks for its own
 * settings, shots and beams by key, and Finish closes the readers and hands the body over.
 * BossParts later builds the colliders, skeleton, points, effects and warning lines on a root
 * object, relying on the checks and the order made during reading. A fault throws an error that
 * names the file and the place in it.
 */
#include "bosses/BossFile.h"

#include "bosses/BossEffect.h"
#include "bosses/BossTell.h"
#include "engine/audio/JsonFields.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/DataError.h"
#include "engine/resource/JsonPointer.h"
#include "engine/resource/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/BoneLink.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonLibrary.h"

#include <algorithm>
#include <cmath>

using engine::Color;
using engine::JsonFields;
using engine::Vector2;
using Json = nlohmann::json;

namespace {

constexpr const char* kPresets = "bosses/effects";
constexpr float kFar = 100.0f;

// Because this never returns, a reader such as ReadColor can end in a call to it without a value
// to give back.
[[noreturn]] void Fail(const std::string& file, const std::string& pointer, const std::string& fault) {
    throw engine::DataError(file, pointer, fault);
}

float Channel(const Json& v, const std::string& file, const std::string& at) {
    if (!v.is_number() || v.get<double>() < 0.0 || v.get<double>() > 1.0)
        Fail(file, at, "a colour channel is a number from 0 to 1");
    return v.get<float>();
}

// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a].
Color ReadColor(const Json& v, const std::string& file, const std::string& at) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // All digits are checked before std::stoi sees them: it would throw on "g1" and quietly
        // read "1g" as 1.
        const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                        s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) Fail(file, at, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        // Takes the two hex digits at i as a share of 255: "#ff8000" gives 1, about 0.502 and 0,
        // and alpha 1 as there is no fourth pair.
        auto byte = [&](size_t i) { return static_cast<float>(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f; };
        return {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
    }
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        Color c;
        c.r = Channel(v[0], file, engine::JsonPointerAppend(at, size_t{0}));
        c.g = Channel(v[1], file, engine::JsonPointerAppend(at, size_t{1}));
        c.b = Channel(v[2], file, engine::JsonPointerAppend(at, size_t{2}));
        c.a = v.size() == 4 ? Channel(v[3], file, engine::JsonPointerAppend(at, size_t{3})) : 1.0f;
        return c;
    }
    Fail(file, at, "expected a colour \"#rrggbb\" or [r, g, b]");
}

// The fallback stands in only for an absent key; a colour that is there but malformed is an error,
// not a silent default.
Color ColorField(JsonFields& f, const char* key, Color fallback) {
    const Json* v = f.Find(key);
    return v ? ReadColor(*v, f.file(), f.PointerTo(key)) : fallback;
}

Vector2 ReadPair(const Json& v, const std::string& file, const std::string& at, float min, float max) {
    if (!v.is_array() || v.size() != 2) Fail(file, at, "expected [x, y]");
    Vector2 p;
    for (size_t i = 0; i < 2; ++i) {
        const Json& n = v[i];
        const std::string place = engine::JsonPointerAppend(at, i);
        // The finite check comes before the range check because a NaN compares false with both
        // bounds and would pass it.
        if (!n.is_number() || !std::isfinite(n.get<double>())) Fail(file, place, "expected a number");
        const float f = n.get<float>();
        if (f < min || f > max) Fail(file, place, "value out of range");
        (i == 0 ? p.x : p.y) = f;
    }
    return p;
}

Vector2 PairField(JsonFields& f, const char* key, Vector2 fallback, float min = -kFar, float max = kFar) {
    const Json* v = f.Find(key);
    return v ? ReadPair(*v, f.file(), f.PointerTo(key), min, max) : fallback;
}

// A size: [w, h], or one number for a square.
Vector2 SizeField(JsonFields& f, const char* key, Vector2 fallback) {
    const Json* v = f.Find(key);
    if (!v) return fallback;
    // A single number 2 becomes 2 by 2. The lower bound of 0.001 keeps a size from being zero or
    // negative in either form.
    if (v->is_number()) {
        const float s = f.CheckNumber(*v, f.PointerTo(key), 0.001f, kFar);
        return {s, s};
    }
    return ReadPair(*v, f.file(), f.PointerTo(key), 0.001f, kFar);
}

BossCollider ReadCollider(JsonFields& f) {
    BossCollider c;
    const bool circle = f.Has("radius");
    const bool box = f.Has("box");
    // Equal flags mean both shapes were given or neither, and either way the collider would be
    // undecided.
    if (circle == box) f.Fail(f.pointer(), "give either \"radius\" (a circle) or \"box\" ([w, h])");
    if (circle) c.radius = f.RequireNumber("radius", 0.01f, kFar);
    if (box) {
        c.box = true;
        c.size = SizeField(f, "box", {1, 1});
    }
    c.offset = PairField(f, "offset", {});
    return c;
}

// A missing key keeps the value ParticleSettings starts with, so a preset lists only what differs.
engine::ParticleSettings ReadParticles(JsonFields& f) {
    engine::ParticleSettings p;
    p.sprite = f.String("sprite", "");
    p.startColor = ColorField(f, "startColor", p.startColor);
    p.endColor = ColorField(f, "endColor", p.endColor);
    p.startSize = f.Number("startSize", p.startSize, 0.0f, kFar);
    p.endSize = f.Number("endSize", p.endSize, 0.0f, kFar);
    p.minLifetime = f.Number("minLifetime", p.minLifetime, 0.01f, 60.0f);
    // The minimum just read is the lower bound here, so the two must be read in this order: a
    // lifetime of 2 to 1 is refused. The speeds below work the same way.
    p.maxLifetime = f.Number("maxLifetime", p.maxLifetime, p.minLifetime, 60.0f);
    p.minSpeed = f.Number("minSpeed", p.minSpeed, -kFar, kFar);
    p.maxSpeed = f.Number("maxSpeed", p.maxSpeed, p.minSpeed, kFar);
    p.direction = f.Number("direction", p.direction, -360.0f, 360.0f);
    p.spread = f.Number("spread", p.spread, 0.0f, 360.0f);
    p.gravity = PairField(f, "gravity", p.gravity);
    p.drag = f.Number("drag", p.drag, 0.0f, 100.0f);
    p.maxParticles = f.Integer("maxParticles", p.maxParticles, 1, 4096);
    p.emitOnEnable = f.Integer("burst", p.emitOnEnable, 0, 4096);
    f.Finish();
    return p;
}

}  // namespace

// The resource id is the folder plus the kind's name, so a kind named boss7 is read from
// "bosses/boss7".
std::string BossFile::Identifier(TypeBoss kind) {
    std::string id = "bosses/";
    id += ToString(kind);
    return id;
}

BossFile::~BossFile() = default;

BossFile::BossFile(const engine::Resources& resources, engine::SkeletonLibrary& skeletons, TypeBoss kind)
    : kind_(kind), body_(std::make_shared<BossBody>()) {
    const std::string id = Identifier(kind);
    fileName_ = resources.FileOf(id, ".json");
    body_->file = fileName_;
    document_ = resources.LoadJson(id);
    presetsFile_ = resources.FileOf(kPresets, ".json");
    presets_ = resources.LoadJson(kPresets);
    top_ = std::make_unique<JsonFields>(fileName_, document_, "");
    // A missing version counts as 0 and is refused too. The check comes before the body is read,
    // so a file of another layout fails with this message rather than with one about some field.
    if (top_->Integer("version", 0, 0, 1000) != 1)
        top_->Fail("/version", "unsupported version; expected 1");
    ReadBody(*top_, skeletons);
}

// The order of the sections matters: points are checked against the skeleton's bones, effects
// against the points, and charges against both the animations and the effects. Moving a section
// above one it refers to would reject good files.
void BossFile::ReadBody(JsonFields& top, engine::SkeletonLibrary& skeletons) {
    BossBody& b = *body_;
    const std::string skeleton = top.RequireString("skeleton");
    // A loading error is thrown again as a fault of this boss file, with the first reason kept in
    // the text, so the message leads to the file that asked for the skeleton.
    try {
        b.skeleton = skeletons.Get(skeleton);
    } catch (const std::exception& e) {
        top.Fail("/skeleton", std::string("cannot load the skeleton: ") + e.what());
    }
    b.sortingOrder = top.Integer("sortingOrder", b.sortingOrder, -1000, 1000);

    const Json& colliders = top.Require("colliders");
    if (!colliders.is_array() || colliders.empty())
        top.Fail("/colliders", "expected a list of at least one collider");
    for (size_t i = 0; i < colliders.size(); ++i) {
        JsonFields c(fileName_, colliders[i], engine::JsonPointerAppend("/colliders", i));
        b.colliders.push_back(ReadCollider(c));
        c.Finish();
    }
    b.center = PairField(top, "center", {});

    // An empty "healthBar" object still sets the pair, from the two defaults here; without the
    // object the body keeps no pair from this file.
    if (top.Has("healthBar")) {
        JsonFields bar = top.Object("healthBar");
        b.healthBar = std::make_pair(ColorField(bar, "colorStart", Color::Hex(0xe02020)),
                                     ColorField(bar, "colorEnd", Color::Hex(0x30e030)));
        bar.Finish();
    }
    if (top.Has("flash")) {
        JsonFields flash = top.Object("flash");
        b.flashColor = ColorField(flash, "color", b.flashColor);
        b.flashSeconds = flash.Number("seconds", b.flashSeconds, 0.0f, 2.0f);
        flash.Finish();
    }

    // Points: parents may be named in any order; each is placed once its parent is.
    if (top.Has("points")) {
        JsonFields points = top.Object("points");
        const Json& all = top.Require("points");
        // nlohmann::json iterates an object by sorted key, not in the order of the file, so a
        // child can turn up before its parent. All points are therefore gathered first and put in
        // order afterwards.
        std::vector<BossPoint> pending;
        for (auto it = all.begin(); it != all.end(); ++it) {
            JsonFields p = points.Object(it.key().c_str());
            BossPoint point;
            point.name = it.key();
            // Effects and warning lines use "center" for the body's centre, so a point of that
            // name could not be told from it.
            if (point.name == "center") points.Fail(p.pointer(), "\"center\" is the body's centre; name the point otherwise");
            point.bone = p.String("bone", "");
            if (!point.bone.empty() && b.skeleton->FindBone(point.bone) < 0)
                p.Fail(p.PointerTo("bone"), "the skeleton has no bone '" + point.bone + "'");
            point.rotation = p.Boolean("rotation", false);
            point.parent = p.String("parent", "");
            point.at = PairField(p, "at", {});
            point.angle = p.Number("angle", 0.0f, -360.0f, 360.0f);
            p.Finish();
            pending.push_back(std::move(point));
        }
        // Each pass moves one point whose parent is already placed, so b.points ends with parents
        // before children, which BossParts needs. If "a" stands on "b" and "b" on nothing, the
        // first pass takes "b" and the second "a". A pass that finds none throws, so the loop
        // can't run on forever.
        while (!pending.empty()) {
            auto ready = std::find_if(pending.begin(), pending.end(), [&](const BossPoint& p) {
                return p.parent.empty() || std::any_of(b.points.begin(), b.points.end(),
                                                       [&](const BossPoint& q) { return q.name == p.parent; });
            });
            if (ready == pending.end()) {
                const BossPoint& stuck = pending.front();
                Fail(fileName_, "/points/" + stuck.name + "/parent",
                     "no point '" + stuck.parent + "' to stand on (or the parents go round in a circle)");
            }
            b.points.push_back(std::move(*ready));
            pending.erase(ready);
        }
    }

    if (top.Has("effects")) {
        JsonFields effects = top.Object("effects");
        const Json& all = top.Require("effects");
        for (auto it = all.begin(); it != all.end(); ++it) {
            JsonFields e = effects.Object(it.key().c_str());
            BossEffectDef def;
            def.at = e.String("at", "");
            // Empty means the boss's root and "center" its centre; any other name must be one of
            // the points read above, since BossParts looks it up without a further check.
            if (!def.at.empty() && def.at != "center" &&
                std::none_of(b.points.begin(), b.points.end(), [&](const BossPoint& p) { return p.name == def.at; }))
                e.Fail(e.PointerTo("at"), "no point '" + def.at + "'");
            // Whether "world" is there at all makes the difference, so it is set only when given:
            // [0, 0] is a real place in the field and not the same as no place.
            if (e.Has("world")) def.world = PairField(e, "world", {});
            def.offset = PairField(e, "offset", {});
            def.look = ReadEffect(e);
            e.Finish();
            b.effects.emplace(it.key(), std::move(def));
        }
    }

    if (top.Has("charges")) {
        JsonFields charges = top.Object("charges");
        const Json& all = top.Require("charges");
        for (auto it = all.begin(); it != all.end(); ++it) {
            const std::string at = charges.PointerTo(it.key());
            charges.Find(it.key().c_str());
            // The key of a charge is an animation's name; a misspelt one would otherwise load and
            // then never match the animation being played.
            if (!b.skeleton->FindAnimation(it.key())) Fail(fileName_, at, "the skeleton has no animation '" + it.key() + "'");
            if (!it->is_array()) Fail(fileName_, at, "expected a list of effect names");
            std::vector<std::string> names;
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& name = (*it)[i];
                // The type is tested first because get<std::string> throws its own error on
                // anything else, without the file and place.
                if (!name.is_string() || !b.effects.count(name.get<std::string>()))
                    Fail(fileName_, engine::JsonPointerAppend(at, i), "expected the name of one of \"effects\"");
                names.push_back(name.get<std::string>());
            }
            b.charges.emplace(it.key(), std::move(names));
        }
    }

    // Like the charges, these are keyed by animation, but each holds a list of lines. An empty
    // list is accepted and gives an animation without lines.
    if (top.Has("tells")) {
        JsonFields tells = top.Object("tells");
        const Json& all = top.Require("tells");
        for (auto it = all.begin(); it != all.end(); ++it) {
            const std::string at = tells.PointerTo(it.key());
            tells.Find(it.key().c_str());
            if (!b.skeleton->FindAnimation(it.key())) Fail(fileName_, at, "the skeleton has no animation '" + it.key() + "'");
            if (!it->is_array()) Fail(fileName_, at, "expected a list of warning lines");
            std::vector<BossTellDef> lines;
            for (size_t i = 0; i < it->size(); ++i) {
                JsonFields t(fileName_, (*it)[i], engine::JsonPointerAppend(at, i));
                BossTellDef def;
                def.at = t.String("at", "");
                if (!def.at.empty() && def.at != "center" &&
                    std::none_of(b.points.begin(), b.points.end(), [&](const BossPoint& p) { return p.name == def.at; }))
                    t.Fail(t.PointerTo("at"), "no point '" + def.at + "'");
                def.from = PairField(t, "from", {});
                def.to = PairField(t, "to", {0.0f, -10.0f});
                def.width = t.Number("width", def.width, 0.01f, 10.0f);
                def.seconds = t.Number("seconds", def.seconds, 0.05f, 30.0f);
                def.color = ColorField(t, "color", def.color);
                t.Finish();
                lines.push_back(def);
            }
            b.tells.emplace(it.key(), std::move(lines));
        }
    }

    // The section and each field in it may be left out; what is missing keeps the body's own
    // value.
    if (top.Has("wreck")) {
        JsonFields w = top.Object("wreck");
        b.wreck.seconds = w.Number("seconds", b.wreck.seconds, 0.1f, 10.0f);
        b.wreck.explosions = w.Integer("explosions", b.wreck.explosions, 1, 64);
        b.wreck.area = SizeField(w, "area", b.wreck.area);
        b.wreck.offset = PairField(w, "offset", b.wreck.offset);
        b.wreck.color = ColorField(w, "color", b.wreck.color);
        w.Finish();
    }
}

// No key means no glow, which differs from an empty object: that gives a glow with the default
// look. With pulse and spin at their default of 0, BossEffect neither breathes nor turns it.
std::optional<BossGlow> BossFile::ReadGlow(JsonFields& f, const char* key) {
    if (!f.Has(key)) return std::nullopt;
    JsonFields g = f.Object(key);
    BossGlow glow;
    glow.sprite = g.String("sprite", glow.sprite);
    glow.size = SizeField(g, "size", glow.size);
    glow.color = ColorField(g, "color", glow.color);
    glow.pulse = g.Number("pulse", 0.0f, 0.0f, 60.0f);
    glow.depth = g.Number("depth", 0.0f, 0.0f, 1.0f);
    glow.spin = g.Number("spin", 0.0f, -3600.0f, 3600.0f);
    glow.additive = g.Boolean("additive", true);
    glow.sortingOrder = g.Integer("sortingOrder", glow.sortingOrder, -1000, 1000);
    g.Finish();
    return glow;
}

// Finish is left to the caller, which may have fields of its own in the same object, as the body's
// effects have "at" and "offset".
BossEffectLook BossFile::ReadEffect(JsonFields& e) {
    BossEffectLook look;
    look.glow = ReadGlow(e, "glow");
    if (e.Has("particles")) {
        JsonFields p = e.Object("particles");
        const std::string preset = p.RequireString("preset");
        // The checks run from the outside in, so a presets file without a "particles" section
        // gives the same clear message as an unknown preset.
        if (!presets_.is_object() || !presets_.contains("particles") || !presets_["particles"].contains(preset))
            p.Fail(p.PointerTo("preset"), "no particle preset '" + preset + "' in " + presetsFile_);
        // The preset gets a reader with its own file name, so a fault inside it is reported there
        // and not against the boss that uses it.
        JsonFields settings(presetsFile_, presets_["particles"][preset],
                            engine::JsonPointerAppend("/particles", preset));
        engine::ParticleSettings particles = ReadParticles(settings);
        // The preset's values are the fallbacks for the boss's own: with a preset start size of
        // 0.3, "size": 0.5 gives 0.5 and no "size" gives 0.3. The changes go to a local copy, so
        // other effects with the same preset don't see them.
        particles.startColor = ColorField(p, "color", particles.startColor);
        particles.endColor = ColorField(p, "endColor", particles.endColor);
        particles.startSize = p.Number("size", particles.startSize, 0.0f, kFar);
        particles.emitOnEnable = p.Integer("burst", particles.emitOnEnable, 0, 4096);
        // Without a rate nothing is streamed, and the effect shows only its burst, if it has one.
        look.rate = p.Number("rate", 0.0f, 0.0f, 10000.0f);
        p.Finish();
        look.particles = particles;
    }
    look.grow = e.Number("grow", 0.0f, 0.0f, 30.0f);
    // At 0 BossEffect doesn't end by itself and stays until something hides it.
    look.seconds = e.Number("seconds", 0.0f, 0.0f, 120.0f);
    return look;
}

JsonFields& BossFile::Settings() {
    // Opened on first use and then kept, so all reads of the section go through one reader, which
    // Finish can close once.
    if (!settings_) settings_ = std::make_unique<JsonFields>(top_->Object("settings"));
    return *settings_;
}

JsonFields& BossFile::Bullets() {
    if (!bullets_) bullets_ = std::make_unique<JsonFields>(top_->Object("bullets"));
    return *bullets_;
}

// One reader is kept for each entry, so Shot and ShotEffect on the same key share it. It is held
// by pointer, so the returned reference stays valid as further entries are added.
JsonFields& BossFile::ShotFields(const char* key) {
    auto it = shots_.find(key);
    if (it == shots_.end())
        it = shots_.emplace(key, std::make_unique<JsonFields>(Bullets().Object(key))).first;
    return *it->second;
}

std::string BossFile::Animation(const char* key) {
    JsonFields& s = Settings();
    const std::string name = s.RequireString(key);
    // Checked while loading, so a wrong name stops here with its place in the file instead of
    // turning up when the attack is first played.
    if (!body_->skeleton->FindAnimation(name))
        s.Fail(s.PointerTo(key), "the skeleton has no animation '" + name + "'");
    return name;
}

// It is enough that one animation emits the event; which one is not checked against the attack
// that waits for it.
std::string BossFile::Event(const char* key) {
    JsonFields& s = Settings();
    const std::string name = s.RequireString(key);
    for (const engine::AnimationData& a : body_->skeleton->animations())
        for (const engine::SkeletonEvent& e : a.events)
            if (e.name == name) return name;
    s.Fail(s.PointerTo(key), "no animation of the skeleton emits the event '" + name + "'");
}

std::vector<int> BossFile::EnemyKinds(const char* key, bool levelHealth, int mostOnField) {
    JsonFields& s = Settings();
    const Json& list = s.Require(key);
    const std::string at = s.PointerTo(key);
    if (!list.is_array() || list.empty()) s.Fail(at, "expected a list of enemy kinds (\"enemy1\" ...)");
    std::vector<int> kinds;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string place = engine::JsonPointerAppend(at, i);
        std::optional<TypeEnemy> kind;
        // Anything but a string leaves the kind empty, so the one check below covers both a wrong
        // type and an unknown name.
        if (list[i].is_string()) kind = FromString<TypeEnemy>(list[i].get<std::string>());
        if (!kind) s.Fail(place, "not an enemy kind (enemy1 to enemy26)");
        kinds.push_back(ToInt(*kind));
        auto launched = std::find_if(launches_.begin(), launches_.end(), [&](const auto& l) { return l.first == *kind; });
        if (launched == launches_.end())
            launches_.emplace_back(*kind, mostOnField);
        else
            launched->second += mostOnField;
        if (levelHealth && std::find(minions_.begin(), minions_.end(), *kind) == minions_.end())
            minions_.push_back(*kind);
    }
    return kinds;
}

bool BossFile::Flag(const char* key, bool fallback) { return Settings().Boolean(key, fallback); }

float BossFile::Number(const char* key, float fallback, float min, float max) {
    return Settings().Number(key, fallback, min, max);
}

// The entry's reader is left open, as the kind may read more from the same entry; BossFile::Finish
// closes it.
BossShotLook BossFile::Shot(const char* key) {
    JsonFields& f = ShotFields(key);
    BossShotLook look;
    // Kind and key together tell the shots of different bosses apart, as in "boss7 bullet1".
    look.name = std::string(ToString(kind_)) + " " + key;
    look.sprite = f.RequireString("sprite");
    look.size = SizeField(f, "size", look.size);
    look.color = ColorField(f, "color", look.color);
    JsonFields& c = f;
    const bool circle = c.Has("radius");
    const bool box = c.Has("box");
    // The shape's keys stand directly among the shot's own, with the same rule as for a body
    // collider: exactly one of the two.
    if (circle == box) f.Fail(f.pointer(), "give either \"radius\" (a circle) or \"box\" ([w, h])");
    if (circle) look.collider.radius = f.RequireNumber("radius", 0.01f, kFar);
    if (box) {
        look.collider.box = true;
        look.collider.size = SizeField(f, "box", {1, 1});
    }
    look.collider.offset = PairField(f, "offset", {});
    look.speed = f.Number("speed", 0.0f, 0.0f, kFar);
    look.sortingOrder = f.Integer("sortingOrder", look.sortingOrder, -1000, 1000);
    look.glow = ReadGlow(f, "glow");
    return look;
}

// Here the key holds a list of names of other entries, and each is read through Shot. A name given
// twice yields two looks from the same reader.
std::vector<BossShotLook> BossFile::Shots(const char* key) {
    JsonFields& b = Bullets();
    const Json& list = b.Require(key);
    const std::string at = b.PointerTo(key);
    if (!list.is_array() || list.empty()) b.Fail(at, "expected a list of projectile names");
    std::vector<BossShotLook> looks;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || !document_["bullets"].contains(list[i].get<std::string>()))
            b.Fail(engine::JsonPointerAppend(at, i), "expected the name of another entry of \"bullets\"");
        looks.push_back(Shot(list[i].get<std::string>().c_str()));
    }
    return looks;
}

// Beams live among the bullets too, so a warning line such as Boss 7's "chargeTell" is read as an
// entry there.
BossBeamLook BossFile::Beam(const char* key) {
    JsonFields& f = ShotFields(key);
    BossBeamLook look;
    look.width = f.Number("width", look.width, 0.01f, 10.0f);
    look.glowWidth = f.Number("glowWidth", look.glowWidth, 0.0f, 20.0f);
    look.glowColor = ColorField(f, "glowColor", look.glowColor);
    look.sortingOrder = f.Integer("sortingOrder", look.sortingOrder, -1000, 1000);
    return look;
}

BossEffectLook BossFile::ShotEffect(const char* shot, const char* key) {
    JsonFields e = ShotFields(shot).Object(key);
    BossEffectLook look = ReadEffect(e);
    // The effect is an object of its own inside the shot's entry and has been read in full, so it
    // can be closed at once, unlike the entry around it.
    e.Finish();
    return look;
}

// Lets a kind name the points it can't do without. BossParts::Point would throw std::out_of_range
// for a missing one, but only when a boss is built and without naming the file.
void BossFile::RequirePoint(const char* name) {
    const auto& points = body_->points;
    if (std::none_of(points.begin(), points.end(), [&](const BossPoint& p) { return p.name == name; }))
        Fail(fileName_, "/points", std::string("the kind needs a point named '") + name + "'");
}

void BossFile::RequireEffect(const char* name) {
    if (!body_->effects.count(name))
        Fail(fileName_, "/effects", std::string("the kind needs an effect named '") + name + "'");
}

// Must come after the kind has read all it wants, since it closes every reader opened so far, the
// inner ones before the top. The body is handed out as const, so the bosses built from it can
// share it.
std::shared_ptr<const BossBody> BossFile::Finish() {
    for (auto& [name, fields] : shots_) fields->Finish();
    if (bullets_) bullets_->Finish();
    if (settings_) settings_->Finish();
    top_->Finish();
    return body_;
}

// Builds in order of need: the skeleton before the points that follow its bones, and the points
// before the effects and lines that hang on them. The body has been checked, so the lookups here
// expect to succeed.
BossParts::BossParts(engine::GameObject& root, const BossBody& body) : root_(root), body_(body) {
    engine::Scene& scene = root.scene();
    root.layer = engine::Physics::NameToLayer("Enemy");
    for (const BossCollider& c : body.colliders) {
        engine::Collider* collider = nullptr;
        if (c.box)
            collider = &root.AddComponent<engine::BoxCollider2D>(c.size, c.offset);
        else
            collider = &root.AddComponent<engine::CircleCollider2D>(c.radius, c.offset);
        collider->isTrigger = true;
    }
    skeleton_ = &root.AddComponent<engine::SkeletonAnimation>(body.skeleton);
    skeleton_->SetSortingOrder(body.sortingOrder);
    root.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(body.sortingOrder);
    engine::GameObject& center = scene.CreateObject("center", &root.transform());
    center.transform().SetLocalPosition({body.center.x, body.center.y, 0.0f});
    center_ = &center.transform();
    for (const BossPoint& p : body.points) {
        // The parent is already in the map because ReadBody put parents before children; in
        // another order this lookup would throw.
        engine::Transform* parent = p.parent.empty() ? &root.transform() : points_.at(p.parent);
        engine::GameObject& o = scene.CreateObject(p.name, parent);
        o.transform().SetLocalPosition({p.at.x, p.at.y, 0.0f});
        o.transform().SetLocalAngle(p.angle);
        // Only a point with a bone gets a link; the others keep their fixed place under their
        // parent.
        if (!p.bone.empty())
            o.AddComponent<engine::BoneLink>(*skeleton_, p.bone, engine::BoneLink::Mode::Follow, p.rotation);
        points_[p.name] = &o.transform();
    }
    for (const auto& [name, def] : body.effects) {
        engine::GameObject* parent = &root;
        if (def.at == "center")
            parent = &center;
        else if (!def.at.empty())
            parent = &points_.at(def.at)->gameObject();
        // An effect placed in the field stands on its own, so it stays where it is when the boss moves.
        engine::GameObject& effect =
            BossShots::Effect(scene, def.world ? nullptr : &parent->transform(), name.c_str(), def.look);
        // A place in the field takes precedence, and "offset" then has no effect.
        if (def.world) {
            effect.transform().SetPosition({def.world->x, def.world->y, 0.0f});
        } else {
            effect.transform().SetLocalPosition({def.offset.x, def.offset.y, 0.0f});
        }
        effects_[name] = &effect;
    }
    for (const auto& [animation, defs] : body.tells) {
        std::vector<BossTell*> lines;
        for (const BossTellDef& def : defs) {
            engine::Transform* parent = &root.transform();
            if (def.at == "center")
                parent = center_;
            else if (!def.at.empty())
                parent = points_.at(def.at);
            // Only the colour is given to the line here. The lines keep the order of their
            // definitions, so the first line belongs to the first definition.
            lines.push_back(&BossShots::Tell(scene, parent, def.color));
        }
        tells_.emplace_back(animation, std::move(lines));
    }
}

// An unknown name throws, so a kind should first ask for the point with RequirePoint. "center" is
// not among the points and can't be fetched this way.
engine::Transform& BossParts::Point(std::string_view name) const { return *points_.at(std::string(name)); }

engine::BoneLink* BossParts::Link(std::string_view name) const {
    return Point(name).gameObject().GetComponent<engine::BoneLink>();
}

engine::GameObject& BossParts::Effect(std::string_view name) const { return *effects_.at(std::string(name)); }

namespace BossShots {

// Gives the object the layer, one trigger collider and the picture, and returns the picture's
// renderer so that the caller can keep it.
engine::SpriteRenderer& Build(engine::GameObject& root, const BossShotLook& look) {
    root.layer = engine::Physics::NameToLayer("Enemy");
    engine::Collider* collider = nullptr;
    if (look.collider.box)
        collider = &root.AddComponent<engine::BoxCollider2D>(look.collider.size, look.collider.offset);
    else
        collider = &root.AddComponent<engine::CircleCollider2D>(look.collider.radius, look.collider.offset);
    collider->isTrigger = true;
    // The picture on a child, so a projectile can turn its picture without turning its motion.
    engine::GameObject& picture = root.scene().CreateObject("sprite", &root.transform());
    if (look.glow) {
        BossEffectLook glow;
        glow.glow = look.glow;
        // Effect hands its object back switched off, so the glow is switched on here. As a child
        // of the picture it turns and scales along with it.
        Effect(root.scene(), &picture.transform(), "glow", glow).SetActive(true);
    }
    auto& sprite = picture.AddComponent<engine::SpriteRenderer>(look.sprite);
    sprite.SetSize(look.size);
    sprite.SetColor(look.color);
    sprite.SetSortingOrder(look.sortingOrder);
    return sprite;
}

BossTell& Tell(engine::Scene& scene, engine::Transform* parent, engine::Color color) {
    engine::GameObject& o = scene.CreateObject("tell", parent);
    // Switched off before the component is added, so the line doesn't show until it is asked for.
    o.SetActive(false);
    auto& tell = o.AddComponent<BossTell>();
    tell.color = color;
    tell.Build();
    return tell;
}

engine::GameObject& Effect(engine::Scene& scene, engine::Transform* parent, const char* name,
                           const BossEffectLook& look) {
    engine::GameObject& o = scene.CreateObject(name, parent);
    // The object is off before it gets its component, so the component's Awake waits for the first
    // activation. Build is therefore called by hand, and the renderers exist before the fight
    // needs them.
    o.SetActive(false);
    o.AddComponent<BossEffect>(look).Build();
    return o;
}

}  // namespace BossShots

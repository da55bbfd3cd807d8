/*
 * Paints a few small pictures, registers them as textures and fills an engine's current scene with
 * objects that use them. Build is the entry point: it calls RegisterArt first, then creates the
 * camera, background, ships, player, bullets, particle bursts, bolt and laser. Positions, headings
 * and speeds come from one fixed-seed generator, so the order of its calls is part of the layout.
 * Once built, the bullets move by themselves through Drifter whenever the engine updates, and the
 * returned struct gives callers pointers to the parts they may want to change.
 */
#pragma once

#include "engine/Engine.h"
#include "engine/math/Color.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/LightningBolt.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ScrollingBackground.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A busy play field built only from engine parts: the shared scene of the render tests, the
// render benchmark and the demo screenshot. Its layout comes from a generator of its own, so it is
// the same on every run.
namespace demo {

// Sizes of the optional parts; zero gives none of that kind. The camera, player, bolt and laser
// are built whatever these say.
struct Counts {
    int bullets = 2000;  // small, alpha-blended, turned to their heading
    int ships = 60;      // larger sprites
    int particles = 500;
    bool turnBullets = true;  // false keeps them upright (a cheaper path in software)
    bool background = true;
};

// Flies straight, wraps round the field and faces where it goes, as aimed bullets do.
class Drifter : public engine::Component {
  public:
    Drifter(engine::Vector2 velocity, bool turn) : velocity_(velocity), turn_(turn) {}

  protected:
    void Update() override {
        engine::Transform& t = transform();
        engine::Vector3 p = t.position() + engine::Vector3(velocity_) * engine().time().deltaTime();
        // Shifts by the field's full width, 9 = 2 * 4.5, so the overshoot is kept: 4.6 becomes
        // -4.4. There is one shift per update, which is enough as long as a step is shorter than
        // the field.
        if (p.x > 4.5f) p.x -= 9.0f;
        if (p.x < -4.5f) p.x += 9.0f;
        if (p.y > 7.8f) p.y -= 15.6f;
        if (p.y < -7.8f) p.y += 15.6f;
        t.SetPosition(p);
        // Angle 0 points up and positive angles turn anticlockwise, hence the negated x: velocity
        // (0, 1) gives 0 degrees and (1, 0) gives -90.
        if (turn_) t.SetAngle(std::atan2(-velocity_.x, velocity_.y) * engine::kRad2Deg);
    }

  private:
    engine::Vector2 velocity_;
    bool turn_;
};

// The ids registered here are the ones Build passes to its sprites and background, so a change to
// one must be made in both places.
inline void RegisterArt(engine::TextureLibrary& textures) {
    using engine::Color;
    using engine::ImagePainter;
    using engine::Vector2;
    {
        ImagePainter p(12, 20);
        // Radii 6 and 10 about (6, 10) make the ellipse just touch all four sides of the 12 x 20
        // picture.
        p.FillEllipse({6, 10}, 6, 10, Color(1.0f, 0.45f, 0.1f, 0.85f));
        p.FillEllipse({6, 9}, 3, 6, Color(1.0f, 0.95f, 0.7f));
        textures.Register("demo/bullet", p.ToBitmap(), 64.0f);
    }
    {
        ImagePainter p(96, 96);
        // One list of corners serves both the fill and the outline, so the two cannot drift apart.
        const Vector2 hull[] = {{48, 92}, {90, 30}, {62, 40}, {48, 6}, {34, 40}, {6, 30}};
        p.FillPolygon(hull, Color::Hex(0x8a2be2));
        p.StrokePolyline(hull, 3.0f, Color::Hex(0xe0c0ff), true);
        p.FillCircle({48, 52}, 10, Color::Hex(0xff4060));
        textures.Register("demo/enemy", p.ToBitmap(), 80.0f);
    }
    {
        ImagePainter p(96, 112);
        const Vector2 hull[] = {{48, 4}, {70, 70}, {92, 100}, {48, 88}, {4, 100}, {26, 70}};
        p.FillPolygon(hull, Color::Hex(0x3aa0ff));
        p.StrokePolyline(hull, 3.0f, Color::White(), true);
        p.FillEllipse({48, 48}, 8, 16, Color::Hex(0xc8f0ff));
        textures.Register("demo/player", p.ToBitmap(), 80.0f);
    }
    {
        // Drawn at the headless picture's own size, so software rendering blits it unscaled.
        ImagePainter p(720, 1280);
        p.FillLinearGradient(0, 0, 720, 1280, Color::Hex(0x0b1030), Color::Hex(0x2a1050));
        // A generator apart from the layout's, so changing the number of stars does not move any
        // object.
        engine::Random stars(7);
        for (int i = 0; i < 160; ++i)
            p.FillCircle({stars.Range(0.0f, 720.0f), stars.Range(0.0f, 1280.0f)},
                         stars.Range(1.0f, 3.5f),
                         Color::White().WithAlpha(stars.Range(0.3f, 0.9f)));
        textures.Register("demo/background", p.ToBitmap());
    }
}

// What Build made, as plain pointers that own nothing: the objects belong to the engine's scene
// and the pointers are good only while they live there. background stays null when Counts turns it
// off.
struct Scene {
    engine::Camera* camera = nullptr;
    engine::ScrollingBackground* background = nullptr;
    std::vector<engine::SpriteRenderer*> bullets;
    std::vector<engine::SpriteRenderer*> ships;
    std::vector<engine::ParticleBurst*> bursts;
    engine::GameObject* player = nullptr;
};

inline Scene Build(engine::Engine& engine, const Counts& counts) {
    using engine::Color;
    using engine::Vector3;
    RegisterArt(engine.renderWorld().textures());
    // The parameter hides the namespace of the same name except before ::, so engine::Scene still
    // means the engine's type, while the bare Scene below is demo::Scene.
    engine::Scene& scene = engine.scene();
    // Ships, bullets and bursts draw from this in turn. One more ship makes two more Range calls
    // and so shifts every bullet and burst, while the background and turnBullets make none and
    // leave the layout alone.
    engine::Random layout(2024);
    Scene out;

    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.transform().SetPosition({0, 0, -10});
    out.camera = &cam.AddComponent<engine::Camera>();

    if (counts.background) {
        engine::GameObject& bg = scene.CreateObject("Background");
        out.background = &bg.AddComponent<engine::ScrollingBackground>("demo/background");
    }

    for (int i = 0; i < counts.ships; ++i) {
        engine::GameObject& o = scene.CreateObject("Enemy");
        o.transform().SetPosition({layout.Range(-3.8f, 3.8f), layout.Range(0.0f, 7.0f)});
        auto& s = o.AddComponent<engine::SpriteRenderer>("demo/enemy");
        s.SetSortingOrder(10);
        o.transform().SetAngle(180.0f);
        out.ships.push_back(&s);
    }

    engine::GameObject& player = scene.CreateObject("Player");
    player.transform().SetPosition({0, -5});
    player.AddComponent<engine::SpriteRenderer>("demo/player").SetSortingOrder(20);
    auto& trail = player.AddComponent<engine::TrailRenderer>();
    trail.SetWidth(0.5f, 0.0f);
    trail.SetTime(0.4f);
    trail.SetColorGradient({Color(0.4f, 0.8f, 1.0f, 0.8f), Color(0.4f, 0.8f, 1.0f, 0.0f)});
    trail.SetBlendMode(engine::BlendMode::Additive);
    // One below the player's 20, so the trail lies under the ship.
    trail.SetSortingOrder(19);
    out.player = &player;

    for (int i = 0; i < counts.bullets; ++i) {
        engine::GameObject& o = scene.CreateObject("Bullet");
        o.transform().SetPosition({layout.Range(-4.2f, 4.2f), layout.Range(-7.5f, 7.5f)});
        auto& s = o.AddComponent<engine::SpriteRenderer>("demo/bullet");
        s.SetSortingOrder(30);
        float a = layout.Range(0.0f, 360.0f) * engine::kDeg2Rad;
        float speed = layout.Range(1.0f, 3.0f);
        // (cos a, sin a) has length 1, so the velocity's length is speed. As speed is at least 1,
        // Drifter has a heading to turn to.
        o.AddComponent<Drifter>(engine::Vector2{std::cos(a) * speed, std::sin(a) * speed},
                                counts.turnBullets);
        out.bullets.push_back(&s);
    }

    const int perBurst = 50;
    // Rounds the number of bursts up: 120 particles make three bursts of 50, 50 and 20, and 0
    // makes none.
    for (int i = 0; i * perBurst < counts.particles; ++i) {
        engine::GameObject& o = scene.CreateObject("Explosion");
        o.transform().SetPosition({layout.Range(-3.5f, 3.5f), layout.Range(-3.0f, 6.0f)});
        engine::ParticleSettings ps;
        ps.startColor = Color(1.0f, 0.8f, 0.3f, 1.0f);
        ps.endColor = Color(1.0f, 0.2f, 0.1f, 0.0f);
        ps.startSize = 0.35f;
        ps.endSize = 0.05f;
        // Long lives and drag keep a steady cloud while the benchmark runs.
        ps.minLifetime = 1e6f;
        ps.maxLifetime = 1e6f;
        ps.minSpeed = 0.5f;
        ps.maxSpeed = 2.5f;
        ps.drag = 3.0f;
        // Matches the largest number Emit is asked for below, so a full burst fits.
        ps.maxParticles = perBurst;
        auto& burst = o.AddComponent<engine::ParticleBurst>(ps);
        burst.SetBlendMode(engine::BlendMode::Additive);
        burst.SetSortingOrder(25);
        burst.Emit(std::min(perBurst, counts.particles - i * perBurst));
        out.bursts.push_back(&burst);
    }

    // Only a position for the bolt to reach, made first because the bolt needs its address.
    engine::GameObject& boltEnd = scene.CreateObject("BoltEnd");
    boltEnd.transform().SetPosition({2.5f, 3.0f});
    engine::GameObject& bolt = scene.CreateObject("Bolt");
    bolt.transform().SetPosition({-2.5f, -1.0f});
    auto& lightning = bolt.AddComponent<engine::LightningBolt>();
    lightning.SetEndObject(&boltEnd);
    lightning.SetSortingOrder(26);
    // Comes last, once the end object and the sorting order are set.
    lightning.Trigger();

    engine::GameObject& laser = scene.CreateObject("Laser");
    auto& line = laser.AddComponent<engine::LineRenderer>();
    // The laser's object is never moved; its shape comes from these points alone.
    const Vector3 points[] = {{-4.0f, -6.5f}, {-1.0f, -4.0f}, {1.0f, -4.5f}, {4.0f, -2.0f}};
    line.SetPositions(points);
    line.SetColors(Color(0.2f, 1.0f, 0.4f, 0.9f), Color(0.2f, 0.6f, 1.0f, 0.3f));
    line.SetWidth(0.15f, 0.05f);
    line.SetSortingOrder(27);
    // The bolt, its end and the laser have no field in the result; callers can reach them only
    // through the engine's scene.
    return out;
}

}  // namespace demo

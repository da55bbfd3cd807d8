#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/random/Random.h"
#include "engine/render/Renderable.h"
#include "engine/render/TextureLibrary.h"

#include <string>
#include <vector>

namespace engine {

// How a burst's particles look and move. Every range is drawn uniformly per particle.
struct ParticleSettings {
    std::string sprite;  // empty: the library's soft dot
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);  // reached at the end of each life
    float startSize = 0.25f;                          // world units, across
    float endSize = 0.0f;
    float minLifetime = 0.4f;  // seconds of game time
    float maxLifetime = 0.8f;
    float minSpeed = 1.0f;  // world units per second
    float maxSpeed = 3.0f;
    // Degrees from the object's up axis, and the width of the cone around it (360: all round).
    float direction = 0.0f;
    float spread = 360.0f;
    Vector2 gravity{0.0f, 0.0f};  // world units per second squared
    float drag = 0.0f;            // fraction of the speed lost per second
    int maxParticles = 128;       // live at once; emitting beyond drops the extra
    int emitOnEnable = 0;         // a burst of this many each time the object becomes active
};

// Bursts of short-lived particles, emitted at the object's position and then moving on their
// own in world space. They age on game time in the per-frame step, so they stand still while the
// time scale is 0. Particle draws come from the burst's own generator, never the game's.
class ParticleBurst : public Renderable {
  public:
    explicit ParticleBurst(ParticleSettings settings = {});

    const ParticleSettings& settings() const { return settings_; }
    // Keeps the live particles (up to the new limit).
    void SetSettings(ParticleSettings settings);

    void Emit(int count);
    void Clear() { particles_.clear(); }
    // Drops the live particles and makes the activation burst again where the object now stands:
    // a pool activates an object before its user places it, and the burst must start there.
    void Restart();
    int aliveCount() const { return static_cast<int>(particles_.size()); }
    bool alive() const { return !particles_.empty(); }

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 0.0f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    void Draw(DrawContext& context) override;

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    ParticleSettings settings_;
    std::vector<Particle> particles_;
    Random random_;
    SpriteId sprite_ = kNoSprite;
    bool spriteResolved_ = false;
};

}  // namespace engine

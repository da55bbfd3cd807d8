/*
 * Throws out short-lived particles, moves them each frame and draws them as square sprites. Emit
 * gives each its starting position, velocity and lifetime; Update ages and moves the live ones and
 * drops the expired; Draw works out size and colour from age over lifetime. The sprite name is
 * looked up at the first draw that has particles, and the result is kept until SetSettings.
 */
#include "engine/render/ParticleBurst.h"

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr uint64_t kParticleSeed = 0xb0a710ad;
}

// The creation index shifts the seed, so bursts with different indices scatter differently, while
// the same index repeats its sequence.
ParticleBurst::ParticleBurst(ParticleSettings settings)
    : settings_(std::move(settings)), random_(kParticleSeed + creationIndex()) {
    particles_.reserve(static_cast<size_t>(std::max(0, settings_.maxParticles)));
}

void ParticleBurst::SetSettings(ParticleSettings settings) {
    settings_ = std::move(settings);
    const size_t limit = static_cast<size_t>(std::max(0, settings_.maxParticles));
    // Survivors stay in emission order, so shrinking drops the newest. Those left keep their
    // velocity and lifetime but take the new gravity, drag, sizes and colours at once.
    if (particles_.size() > limit) particles_.resize(limit);
    particles_.reserve(limit);
    spriteResolved_ = false;
}

void ParticleBurst::OnEnable() {
    Renderable::OnEnable();
    if (settings_.emitOnEnable > 0) Emit(settings_.emitOnEnable);
}

void ParticleBurst::Restart() {
    particles_.clear();
    if (settings_.emitOnEnable > 0) Emit(settings_.emitOnEnable);
}

void ParticleBurst::Emit(int count) {
    const Transform& t = transform();
    const Vector2 origin = t.position().xy();
    const float heading = t.angle() + settings_.direction;
    const size_t limit = static_cast<size_t>(std::max(0, settings_.maxParticles));
    for (int i = 0; i < count && particles_.size() < limit; ++i) {
        Particle p;
        p.position = origin;
        // Angles are measured from up, anticlockwise, as transforms are.
        float a = (heading + random_.Range(-0.5f, 0.5f) * settings_.spread + 90.0f) * kDeg2Rad;
        float speed = random_.Range(settings_.minSpeed, settings_.maxSpeed);
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        p.lifetime = random_.Range(settings_.minLifetime, settings_.maxLifetime);
        // Draw divides by the lifetime, so it must be above zero. A particle skipped here still
        // uses up one of count.
        if (p.lifetime <= 0.0f) continue;
        particles_.push_back(p);
    }
}

void ParticleBurst::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0.0f || particles_.empty()) return;
    // Without the floor a long step would turn the velocity round: drag 20 over 0.1 s gives 1 - 2
    // = -1.
    const float keep = std::max(0.0f, 1.0f - settings_.drag * dt);
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = p.velocity * keep + settings_.gravity * dt;
        p.position += p.velocity * dt;
        // kept never passes i, so this only overwrites entries already read.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleBurst::Draw(DrawContext& context) {
    if (particles_.empty()) return;
    const TextureLibrary& textures = context.textures();
    if (!spriteResolved_) {
        // Set before the lookup, so an unknown name is logged once and not on every frame.
        spriteResolved_ = true;
        sprite_ = settings_.sprite.empty() ? textures.dot() : textures.Find(settings_.sprite);
        if (sprite_ == kNoSprite) {
            Log::Warning("ParticleBurst on '" + gameObject().name() +
                             "': no image is registered as '" + settings_.sprite +
                             "'; drawing soft dots.",
                         &gameObject());
            sprite_ = textures.dot();
        }
    }
    for (const Particle& p : particles_) {
        const float f = p.age / p.lifetime;
        const float half = 0.5f * Lerp(settings_.startSize, settings_.endSize, f);
        // A square's corner is about 1.41 * half from its centre; 1.5 leaves a small margin.
        if (half <= 0.0f || !context.view().Overlaps(p.position, half * 1.5f)) continue;
        const Vector2 corners[4] = {{p.position.x - half, p.position.y - half},
                                    {p.position.x + half, p.position.y - half},
                                    {p.position.x + half, p.position.y + half},
                                    {p.position.x - half, p.position.y + half}};
        context.Sprite(sprite_, corners, Color::Lerp(settings_.startColor, settings_.endColor, f),
                       blendMode());
    }
}

}  // namespace engine

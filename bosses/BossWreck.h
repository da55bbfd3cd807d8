#pragma once

#include "bosses/BossFile.h"
#include "engine/random/Random.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class ParticleBurst;
class SkeletonAnimation;
class SkeletonRenderer;
class SpriteRenderer;
}  // namespace engine

class Boss;

// What is left of a boss for a moment after its death: its body, shaking and burning, torn by a
// chain of explosions over its area while the camera shakes, then one last blast and a flash of
// the whole field. The boss itself is gone from the field at once (its death clears the field and
// pays its coins as ever); the wreck is looks only, on an object of its own that no contact, no
// count and no clear-field signal of a boss death reaches. A screen change hides it.
class BossWreck : public engine::Component {
public:
    explicit BossWreck(BossWreckLook look);

    // Takes the boss's place, pose and animation, and starts the chain.
    void Begin(const Boss& boss);
    // The body's parts, the explosion emitters, the field flash and the screen-change listener,
    // made once: by the boss that carries the wreck, so that a boss's death makes none of them
    // (else at the wreck's first activation).
    void Build();
    bool burning() const { return burning_; }

protected:
    // Once: Build, if the boss has not.
    void Awake() override;
    // Every frame while it burns: the shaking, the chain, the end.
    void Update() override;

private:
    void Explode(engine::Vector2 at, int particles);

    BossWreckLook look_;
    engine::SkeletonAnimation* body_ = nullptr;
    engine::SkeletonRenderer* glow_ = nullptr;
    engine::SpriteRenderer* screen_ = nullptr;
    std::vector<engine::ParticleBurst*> bursts_;
    engine::GameObject* blasts_ = nullptr;
    engine::Random random_;
    engine::Vector3 rest_;
    float age_ = 0.0f;
    float screenAlpha_ = 0.0f;
    float linger_ = 0.0f;
    int fired_ = 0;
    size_t nextBurst_ = 0;
    bool burning_ = false;
};

/*
 * Steers a shot by a phase: Init picks a random speed and turn factor, and Update advances dy with
 * the distance flown and sets the heading to dy * vl.
 */
#include "player/BulletBonus3.h"

#include "core/Extensions.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void BulletBonus3::Init(int, engine::Vector3 pos) {
    ++shipShotsFired;
    _isEnable = true;
    // A pooled snake must not draw a streak from where it last flew.
    if (trailRender) trailRender->Clear();
    gameObject().SetActive(true);
    transform().SetAngle(0.0f);
    engine::Random& random = engine().random();
    speed = random.Range(kMinSpeed, kMaxSpeed);
    vl = random.Range(-kMaxTurn, kMaxTurn);
    dy = kStartPhase;
    transform().SetPosition(pos);
}

void BulletBonus3::Update() {
    if (!_isEnable) return;
    if (Extensions::CheckOut(transform())) gameObject().SetActive(false);
    const float dt = engine().time().deltaTime();
    dy += dt * speed;
    // With speed 16 and vl 8 the heading starts near -64 degrees and passes 0 after 8 / 16 = 0.5
    // s.
    transform().SetAngle(dy * vl);
    transform().Translate({0.0f, dt * speed, 0.0f}, engine::Space::Self);
}

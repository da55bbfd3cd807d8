#include "player/Bullet3.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

float Bullet3::Nlerp(float fromDegrees, float toDegrees, float t) {
    // A turn about the screen axis by a is the quaternion (cos a/2, sin a/2) in its (w, z) pair.
    float w0 = std::cos(fromDegrees * 0.5f * kDegToRad), z0 = std::sin(fromDegrees * 0.5f * kDegToRad);
    float w1 = std::cos(toDegrees * 0.5f * kDegToRad), z1 = std::sin(toDegrees * 0.5f * kDegToRad);
    if (w0 * w1 + z0 * z1 < 0.0f) {
        w1 = -w1;
        z1 = -z1;
    }
    // Normalising does not change the angle of a pair, so atan2 reads it straight off the blend.
    const float w = w0 + (w1 - w0) * t;
    const float z = z0 + (z1 - z0) * t;
    return 2.0f * std::atan2(z, w) / kDegToRad;
}

void Bullet3::Init(const Player3::InfoSpawBulletPlayer3& settings, engine::Vector3 gun) {
    ++shipShotsFired;
    _damage = settings.Damage;
    _settings = &settings;
    if (particleSystem) {
        const bool small = settings.TypeBullet3 == Player3::TypeBullet3::Type1;
        engine::ParticleSettings trail = particleSystem->settings();
        trail.minLifetime = trail.maxLifetime = small ? kTrailTimeType1 : kTrailTimeType2;
        trail.startSize = small ? kTrailSizeType1 : kTrailSizeType2;
        particleSystem->SetSettings(trail);
    }
    transform().SetAngle(settings.Quaternions[0]);
    if (SpriteRender) SpriteRender->SetSprite(settings.Sprite);
    transform().SetPosition(gun + settings.Pos);
    // A pooled projectile would otherwise still show specks from where it last flew.
    if (particleSystem) particleSystem->Clear();
    _isEnable = true;
    gameObject().SetActive(true);
}

void Bullet3::Update() {
    if (_isEnable) {
        const float dt = engine().time().deltaTime();
        const float t = std::clamp(dt * _speed, 0.0f, 1.0f);
        transform().SetAngle(Nlerp(transform().angle(), _settings->Quaternions[1], t));
        transform().Translate({0.0f, dt * _speed, 0.0f}, engine::Space::Self);
    }
    if (transform().position().y > kTop) {
        gameObject().SetActive(false);
        _isEnable = false;
    }
}

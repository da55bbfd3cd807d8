/*
 * Flies a pooled projectile up the screen, starts it at a gun and settles what a strike does. A
 * start places and activates the object; from then on Update moves it until it passes kTop, or a
 * hit or the clear-field signal deactivates it. HitBy is the way in for whatever was struck: it
 * finds the bullet on the other object, lets it react and hands back its damage.
 */
#include "player/Bullet.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "player/Character.h"
#include "player/PlayerController.h"

void Bullet::Awake() {
    GameManager::hideObject.AddListener([this](int) { gameObject().SetActive(false); });
}

void Bullet::Update() {
    engine::Vector3 p = transform().position();
    if (_isEnable) {
        p.y += engine().time().deltaTime() * _speed;
        transform().SetPosition(p);
    }
    // p already includes this frame's move, so crossing the top is caught in the same frame.
    if (p.y > kTop) {
        gameObject().SetActive(false);
        _isEnable = false;
    }
}

void Bullet::Init(int, engine::Vector3) {}

void Bullet::Init(engine::Vector3 gun, int) {
    transform().SetPosition(gun);
    gameObject().SetActive(true);
    _isEnable = true;
}

void Bullet::InitBulletPlayer(const InfoSpawBulletPlayer& info, engine::Vector3 gun, int level) {
    ++shipShotsFired;
    _isEnable = true;
    transform().SetPosition(gun + info.Pos);
    // Levels up to 6 add nothing; level 8 adds (8 - 6) * 0.1 = 0.2 to the listed damage.
    _damage = info.Damage + std::max(0.0f, (static_cast<float>(level) - kLevelBonusFrom) * kLevelBonus);
    if (SpriteRender) SpriteRender->SetSprite(info.Sprite);
    transform().SetLocalScale({info.Scale, info.Scale, info.Scale});
    gameObject().SetActive(true);
}

void Bullet::OnHit(engine::Transform* trn) {
    gameObject().SetActive(false);
    if (!trn) return;
    // Without a flying character (a field under test, the ship between lives) there is no
    // effect to show; the hit itself still counts.
    if (Character* character = PlayerController::instance()->GetCharacter())
        character->SpawmEffect(transform().position());
}

std::optional<float> Bullet::HitBy(engine::GameObject& other, engine::Transform* target) {
    Bullet* bullet = other.GetComponent<Bullet>();
    if (!bullet) return std::nullopt;
    // Only the ship's projectiles are ever offered to enemies and bosses.
    ++shipShotsHit;
    bullet->OnHit(target);
    return bullet->_damage;
}

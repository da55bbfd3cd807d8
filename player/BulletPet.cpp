/*
 * Sets up a pet's shot with the speed, sprite and damage listed for its type, and decides what a
 * hit does. Init applies the entry, partly through SetTypePet; OnHit sends a Pet1 shot straight to
 * the base, and for other types first starts the ice on the struck enemy.
 */
#include "player/BulletPet.h"

#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "player/BulletPet2Effect.h"

const BulletPet::InfoBulletPet& BulletPet::InfoBullet() const {
    // The at call throws if the list has no entry for the type.
    return InfoBulletPets.at(static_cast<size_t>(typePet));
}

void BulletPet::SetTypePet(::TypePet value) {
    typePet = value;
    _speed = InfoBullet().Speed;
    if (SpriteRender) SpriteRender->SetSprite(InfoBullet().Sprite);
}

void BulletPet::Init(::TypePet t, engine::Vector3 pos) {
    ++shipShotsFired;
    transform().SetPosition(pos);
    _isEnable = true;
    SetTypePet(t);
    engine().tweens().Kill(&transform());
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    _damage = InfoBullet().Damage;
    if (t == ::TypePet::Pet2) engine().tweens().Scale(transform(), kGrowTo, kGrowSeconds);
    gameObject().SetActive(true);
}

void BulletPet::OnHit(engine::Transform* trn) {
    if (typePet == ::TypePet::Pet1) {
        Bullet::OnHit(nullptr);
        return;
    }
    // A boss hands over its centre point, which carries no Enemy: the shot flies on.
    if (!trn || !trn->gameObject().GetComponent<Enemy>()) return;
    // Without a hook, or when it returns null, the sound and the base's hit handling still follow.
    if (PlayFieldHooks::poolBulletPet2)
        if (BulletPet2Effect* ice = PlayFieldHooks::poolBulletPet2()) ice->Init(trn);
    SoundManager::instance()->PlaySoundIceBlock();
    Bullet::OnHit(nullptr);
}

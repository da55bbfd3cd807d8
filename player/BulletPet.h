#pragma once

#include "core/Enums.h"
#include "engine/math/Vector.h"
#include "player/Bullet.h"

#include <string>
#include <vector>

// A pet's projectile. It flies straight up like the base projectile; the first pet's only deals
// damage, the second pet's grows as it flies and freezes the first enemy it strikes for 4 s
// (BulletPet2Effect), flying on through bosses and hurting them at each new touch.
class BulletPet : public Bullet {
public:
    struct InfoBulletPet {
        float Speed = 1.0f;
        float Damage = 1.0f;
        std::string Sprite;
        // A designer label: the behaviour follows TypePet.
        ::TypeAttackPet TypeAttackPet = ::TypeAttackPet::Damage;
    };

    static constexpr float kGrowTo = 3.0f;
    static constexpr float kGrowSeconds = 2.0f;

    ::TypePet typePet = ::TypePet::Pet1;
    // By TypePet.
    std::vector<InfoBulletPet> InfoBulletPets;

    ::TypePet TypePet() const { return typePet; }
    // The pet it belongs to, with that pet's speed and picture.
    void SetTypePet(::TypePet value);
    const InfoBulletPet& InfoBullet() const;

    using Bullet::Init;
    void Init(::TypePet t, engine::Vector3 pos);
    void OnHit(engine::Transform* trn) override;
};

/*
 * Loops the trail from creation on, while each start only aims the bullet.
 */
#include "enemies/BulletEnemy21.h"

#include "engine/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

void BulletEnemy21::Awake() {
    Bullet::Awake();
    for (size_t i = 0; i < eff.size(); ++i) {
        engine::Transform* t = eff[i].transform;
        engine::SpriteRenderer* sprite = eff[i].sprite;
        // The loops never end, so they are made once here; starting them in Init would stack
        // another set on every reuse.
        engine()
            .tweens()
            .LocalMoveY(*t, kTrailRise, kTrailSeconds)
            .SetDelay(static_cast<float>(i) * kTrailStagger)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .OnUpdate([t, sprite] {
                // At local height 0 a is 1 and alpha 0.5; at height 2 they are 0.5 and 0.25.
                const float a = 1.0f - 0.25f * t->localPosition().y;
                t->SetLocalScale({a, a, a});
                if (sprite) sprite->SetColor(sprite->color().WithAlpha(a * 0.5f));
            });
    }
}

void BulletEnemy21::Init(engine::Vector3 gun, int id) {
    StartAt(gun, id);
    const float turn = id == -1 ? 15.0f : id == 0 ? -15.0f : 0.0f;
    Aim(ShipPosition(), turn);
}

/*
 * Fires its volley from the configured gun point, but holds fire in a falling row or off the
 * field.
 */
#include "enemies/Enemy16.h"

#include "core/Extensions.h"
#include "engine/scene/Transform.h"

void Enemy16::Configure(EnemyTemplateReader& reader) {
    EnemyVolley::Configure(reader);
    trnGun = &reader.Point("trnGun");
}

void Enemy16::Volley() {
    if (isMoveDown || Extensions::CheckOut(transform())) return;
    Fire(trnGun->position(), kShots, 0);
}

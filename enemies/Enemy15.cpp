/*
 * Fires a fixed-size volley from one gun point; a falling row or a place off the field skips it.
 */
#include "enemies/Enemy15.h"

#include "core/Extensions.h"
#include "engine/scene/Transform.h"

void Enemy15::Configure(EnemyTemplateReader& reader) {
    EnemyVolley::Configure(reader);
    trnGun = &reader.Point("trnGun");
}

void Enemy15::Volley() {
    if (isMoveDown || Extensions::CheckOut(transform())) return;
    Fire(trnGun->position(), kShots, 0);
}

#include "enemies/BulletEnemy22_1.h"

void BulletEnemy22_1::Init(engine::Vector2 position, float rotation) {
    StartAt({position.x, position.y, 0.0f}, 0);
    // Aimed at its own position: local down along +x, then the rotation clockwise.
    Aim(position, rotation);
}

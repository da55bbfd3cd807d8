#include "enemies/PlainEnemy.h"

#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

void PlainEnemy::Init(bool movePath) {
    Enemy::Init(movePath);
    tweener.Kill();
    if (!_movePath) Move();
}

void PlainEnemy::Move() {
    if (destroyed() || !gameObject().activeInHierarchy() || isMoveDown || _movePath) return;
    engine::Random& r = engine().random();
    // Draw order is fixed (x, y, duration) so a seed replays the same roam.
    const float x = r.Range(kMinX, kMaxX);
    const float y = r.Range(kMinY, kMaxY);
    const float seconds = r.Range(kMinSeconds, kMaxSeconds);
    tweener = engine().tweens().Move(transform(), {x, y, 0.0f}, seconds).OnComplete([this] { Move(); });
}

#pragma once

#include "enemies/EnemyKind.h"

// The carrier, twice the size of a plain enemy: after each move it launches four kind-2 enemies,
// two from each bay, and waits 4 to 5 s before its next move. The launched enemies wander until
// they are shot and never fire. On a path it only idles.
class Enemy14 : public EnemyKind {
public:
    static constexpr float kScale = 2.0f;
    static constexpr int kPerBay = 2;
    static constexpr float kMinWait = 4.0f, kMaxWait = 5.0f;

    engine::Transform* trnLeft = nullptr;
    engine::Transform* trnRight = nullptr;

    using EnemyKind::Init;
    void Init(bool movePath) override;
    void Configure(EnemyTemplateReader& reader) override;

private:
    void Idle();
    void Attack();
};

#include "player/BulletPet2Effect.h"

#include "core/GameManager.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/timer/TimerManager.h"

#include <algorithm>

void BulletPet2Effect::Awake() {
    GameManager::hideObject.AddListener([this](int) {
        // The same signal takes the enemy off the field; its timer still thaws it there, but not
        // once the enemy has been started again, which unfroze it and may have frozen it anew.
        if (enemy) {
            Hold& hold = holds_[use_ % kUses];
            if (hold.use == use_) hold.cleared = true;
        }
        gameObject().SetActive(false);
    });
}

void BulletPet2Effect::Init(engine::Transform* trn) {
    ++use_;
    enemy = nullptr;
    if (!trn) {
        gameObject().SetActive(false);
        return;
    }
    enemy = trn->gameObject().GetComponent<Enemy>();
    // Taken from the pool for an object that is no enemy: nothing to hold, so back it goes
    // rather than standing on the field until the next clear.
    if (!enemy) {
        gameObject().SetActive(false);
        return;
    }
    enemy->SetPause(true);
    const uint32_t use = use_;
    holds_[use % kUses] = {use, enemy, false};
    thawAt_ = engine().time().time() + kFreezeSeconds;
    engine().timers().After(kFreezeSeconds, [this, use] { Thaw(use); });
    engine::Transform& centre = enemy->trnCenter ? *enemy->trnCenter : enemy->transform();
    transform().SetPosition(centre.position());
    // The ice fits the enemy: a mini-boss is twice the size.
    const float scale =
        std::max(enemy->transform().lossyScale().x, enemy->transform().lossyScale().y);
    transform().SetLocalScale({scale, scale, 1.0f});
    gameObject().SetActive(true);
}

void BulletPet2Effect::Thaw(uint32_t use) {
    Hold& hold = holds_[use % kUses];
    if (hold.use != use || !hold.enemy) return;
    if (!hold.cleared || !hold.enemy->gameObject().activeSelf()) hold.enemy->SetPause(false);
    hold.enemy = nullptr;
    if (use != use_) return;
    enemy = nullptr;
    gameObject().SetActive(false);
}

float BulletPet2Effect::timeLeft() const {
    if (!enemy || !gameObject().activeSelf()) return 0.0f;
    return static_cast<float>(std::max(0.0, thawAt_ - engine().time().time()));
}

void BulletPet2Effect::Update() {
    // The ice shows exactly while its enemy is held: a second ice on the same enemy goes when the
    // first thaws it, rather than hang in the air where the enemy was.
    if (enemy && (!enemy->gameObject().activeInHierarchy() || !enemy->_isPause)) {
        // This use is over: its timer must not thaw the enemy later, when it may be flying a
        // new life or held by a newer ice.
        Hold& hold = holds_[use_ % kUses];
        if (hold.use == use_) hold.enemy = nullptr;
        enemy = nullptr;
        gameObject().SetActive(false);
    }
}

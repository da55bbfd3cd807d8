#include "bosses/Boss5.h"

#include "bosses/BossFile.h"
#include "bosses/BossTell.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "level/EnemyManager.h"

BossKindSetup Boss5::Prepare(BossFile& file) {
    struct Names {
        std::string idle, move, a1, a2, a3, a4, start;
    } names{file.Animation("STATE_IDLE"),    file.Animation("STATE_MOVE"),    file.Animation("STATE_ATTACK1"),
            file.Animation("STATE_ATTACK2"), file.Animation("STATE_ATTACK3"), file.Animation("STATE_ATTACK4"),
            file.Event("EVENT_START_ATTACK")};
    // Their health is the boss's own 30, whatever the level says: the level need not tune them.
    std::vector<int> pairs = file.EnemyKinds("arrEnemies", /*levelHealth=*/false, kMostLaunchedOnField);
    std::vector<int> divers = file.EnemyKinds("arrEnemies1", /*levelHealth=*/false, kMostLaunchedOnField);
    file.RequirePoint("trnGunLeft");
    file.RequirePoint("trnGunRight");
    const BossBeamLook tell = file.Beam("chargeTell");
    return [names, pairs, divers, tell](BossParts& parts) -> Boss& {
        auto& boss = parts.root().AddComponent<Boss5>();
        boss.STATE_IDLE = names.idle;
        boss.STATE_MOVE = names.move;
        boss.STATE_ATTACK1 = names.a1;
        boss.STATE_ATTACK2 = names.a2;
        boss.STATE_ATTACK3 = names.a3;
        boss.STATE_ATTACK4 = names.a4;
        boss.EVENT_START_ATTACK = names.start;
        boss.arrEnemies = pairs;
        boss.arrEnemies1 = divers;
        boss.trnGunLeft = &parts.Point("trnGunLeft");
        boss.trnGunRight = &parts.Point("trnGunRight");
        // In the field, not on the body: the line stays where the charge is going while the body
        // runs along it.
        boss.chargeTell = &BossShots::Tell(parts.root().scene(), nullptr, tell.glowColor);
        boss.chargeTellWidth = tell.width;
        return boss;
    };
}

void Boss5::Awake() {
    Boss::Awake();
    _event = [this](const std::string& name) { EventAttackCallback(name); };
}

void Boss5::Init(DataInfoBoss info, std::function<void()>) {
    Boss::Init(info, [this] { SetIdle(); });
}

void Boss5::SetIdle() {
    currentAttack = "none";
    ChangeStage(STATE_IDLE, engine().random().Range(1, 2), [this] { SetRandomState(); });
}

void Boss5::SetRandomState() {
    tweener.Kill();
    const int pick = engine().random().Range(0, 6);
    if (pick == 0)
        SetIdle();
    else if (pick == 1)
        SetMove();
    else
        SetAttack();
}

void Boss5::SetMove() {
    currentAttack = "none";
    ChangeStage(STATE_IDLE, true, {});
    engine::Random& r = engine().random();
    const int x = r.Range(-2, 1);
    const float y = r.Range(1.0f, 2.0f);
    const float seconds = r.Range(1.0f, 3.0f);
    tweener = engine().tweens().Move(transform(), {static_cast<float>(x), y, 0.0f}, seconds).OnComplete([this] { SetIdle(); });
}

void Boss5::SetAttack() {
    switch (engine().random().Range(0, 2)) {
        case 0: SetAttack1(); break;
        case 1: SetAttack2(); break;
        default: SetAttack3(); break;
    }
}

void Boss5::SetAttack1() {
    engine().tweens().Kill(&transform());
    currentAttack = "charge";
    ChangeStage(STATE_ATTACK1, true, {});
    const engine::Vector3 from = transform().position();
    const engine::Vector3 ship = ShipPosition();
    if (chargeTell) chargeTell->Show(from, ship, chargeTellWidth, kChargeSeconds);
    engine()
        .tweens()
        .Move(transform(), ship, kChargeSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this] { SetIdle(); });
}

void Boss5::SetAttack2() {
    idEnemy = arrEnemies.at(static_cast<size_t>(engine().random().Range(0, static_cast<int>(arrEnemies.size()) - 1)));
    currentAttack = "paired launch";
    ChangeStage(STATE_ATTACK2, 4, [this] { SetRandomState(); });
}

void Boss5::SetAttack3() {
    idEnemy = arrEnemies1.at(static_cast<size_t>(engine().random().Range(0, static_cast<int>(arrEnemies1.size()) - 1)));
    currentAttack = "divers";
    ChangeStage(STATE_ATTACK3, 2, [this] { SetAttack4(); });
}

void Boss5::SetAttack4() {
    currentAttack = "divers";
    ChangeStage(STATE_ATTACK4, 2, [this] {
        currentAttack = "none";
        ChangeStage(STATE_IDLE, true, [this] { SetRandomState(); });
    });
}

void Boss5::EventAttackCallback(const std::string&) {
    const std::string& playing = _settings.skeAni->state().currentAnimationName();
    if (playing == STATE_ATTACK2)
        Attack2();
    else if (playing == STATE_ATTACK3)
        Attack3();
    else if (playing == STATE_ATTACK4)
        Attack4();
}

Enemy* Boss5::Launch(engine::Transform& bay, float dx, Arrival arrived) {
    // A paired launch brings ten and divers never leave: the bays hold while the field is full.
    if (FieldFull()) return nullptr;
    Enemy* enemy = EnemyManager::instance()->PoolEnemyWithId(idEnemy);
    const engine::Vector3 at = bay.position();
    SetInitEnemy(*enemy, at, at.x + dx, arrived);
    return enemy;
}

void Boss5::Attack2() {
    Launch(*trnGunLeft, -1.0f, Arrival::Fly);
    Launch(*trnGunRight, 1.0f, Arrival::Fly);
}

void Boss5::Attack3() { Launch(*trnGunLeft, -1.0f, Arrival::Dive); }

void Boss5::Attack4() { Launch(*trnGunRight, 1.0f, Arrival::Dive); }

void Boss5::SetInitEnemy(Enemy& enemy, engine::Vector3 start, float endX, Arrival arrival) {
    enemy._idItem = -1;
    enemy._settings.Health = kMinionHealth;
    enemy._health = static_cast<float>(kMinionHealth);
    engine::TweenManager& tweens = engine().tweens();
    tweens.Kill(&enemy.transform());
    enemy.transform().SetPosition(start);
    enemy.transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    enemy.gameObject().SetActive(true);
    // Counted from the moment it is out, like every start of an enemy: its death takes it off the
    // live count, so a diver (which never gets a route start) must be on it too.
    Enemy::countEnemies += 1;
    // A pooled enemy may have been frozen when it died.
    enemy.SetPause(false);
    tweens.Scale(enemy.transform(), 1.0f, 0.3f);
    Enemy* launched = &enemy;
    // Each arrival captures no more than fits the callback's own room: a launch allocates nothing.
    engine::Tween out = tweens.MoveX(enemy.transform(), endX, 1.0f);
    if (arrival == Arrival::Fly)
        out.OnComplete([launched] {
            // The launch counted the minion; its route start counts it again, so it hands its
            // count over.
            Enemy::countEnemies -= 1;
            launched->Init(false);
        });
    else
        out.OnComplete([this, launched] { SetEnemyAttack(*launched); });
}

void Boss5::SetEnemyAttack(Enemy& enemy) {
    engine::Random& r = engine().random();
    const engine::Vector3 ship = ShipPosition();
    const float px = r.Range(-1.0f, 1.0f);
    const float py = r.Range(0.0f, 1.0f);
    const engine::Vector3 p = ship + engine::Vector3{px, py, 0.0f};
    const float delay = r.Range(0.1f, 0.3f);
    const float seconds = r.Range(1.0f, 2.0f);
    engine().tweens().Kill(&enemy.transform());
    Enemy* diver = &enemy;
    engine()
        .tweens()
        .Move(enemy.transform(), p, seconds)
        .SetDelay(delay)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([this, diver] { SetEnemyAttack(*diver); });
}

/*
 * Runs the fight as a cycle: an idle stage calls SetAttack, which picks an attack at random, and
 * that attack leads back to SetIdle. The charge ends when its return tween completes; the others
 * end through one shared timer. Shots aren't fired by the attack methods but by the skeleton's
 * event, which looks at the running animation to choose between mouth and guns. Prepare must have
 * filled in the names, points and prefabs before Awake builds the pools from them.
 */
#include "bosses/Boss7.h"

#include "bosses/BossFile.h"
#include "bosses/BossTell.h"
#include "core/RunScope.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"

void BulletBoss7_1::Init(engine::Transform& gun) {
    // A pooled shot is used again and again, so growth left over from its last flight must stop
    // before the scale is set back.
    engine().tweens().Kill(&transform());
    transform().SetLocalScale({0.2f, 0.4f, 1.0f});
    gameObject().SetActive(true);
    transform().SetPosition(gun.position());
    engine().tweens().Scale(transform(), 1.0f, kGrowSeconds);
    _isEnable = true;
    ResetMotion();
}

void BulletBoss7_1::Update() {
    const float dt = engine().time().deltaTime();
    Measure(transform().position(), dt);
    if (_isEnable) transform().Translate({0.0f, -dt * _speed, 0.0f});
    if (transform().position().y < kBottom) gameObject().SetActive(false);
}

// A shot can leave the field before its 2 s of growth are over; without this the tween would go on
// writing the scale of a shot waiting in the pool.
void BulletBoss7_1::OnDisable() { engine().tweens().Kill(&transform()); }

void BulletBoss7_2::Init(engine::Transform& gun) {
    gameObject().SetActive(true);
    transform().SetPosition(gun.position());
    // The picture turns, not the shot: it still falls straight down.
    if (SpriteRender) SpriteRender->transform().SetLocalAngle(static_cast<float>(engine().random().Range(0, 359)));
    transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    _isEnable = true;
    ResetMotion();
}

void BulletBoss7_2::Update() {
    const float dt = engine().time().deltaTime();
    Measure(transform().position(), dt);
    if (_isEnable) transform().Translate({0.0f, -dt * _speed, 0.0f});
    if (transform().position().y < kBottom) gameObject().SetActive(false);
}

// Names, points and looks are read here, so a fault in the boss file shows at loading. The
// returned function holds copies of the results and no longer needs the file.
BossKindSetup Boss7::Prepare(BossFile& file) {
    struct Names {
        std::string idle, spray, charge, sweep, hover, start;
    } names{file.Animation("STATE_IDLE"),      file.Animation("STATE_ATTACK2"),   file.Animation("STATE_ATTACK1_1"),
            file.Animation("STATE_ATTACK1_2"), file.Animation("STATE_ATTACK1_3"), file.Event("EVENT_START_ATTACK")};
    for (const char* point : {"trnMouth", "trnGun1", "trnGun2"}) file.RequirePoint(point);
    engine::Prefab mouth = BossShots::Template<BulletBoss7_1>(file.Shot("bullet1"));
    engine::Prefab gun = BossShots::Template<BulletBoss7_2>(file.Shot("bullet2"));
    const BossBeamLook tell = file.Beam("chargeTell");
    return [names, mouth, gun, tell](BossParts& parts) -> Boss& {
        auto& boss = parts.root().AddComponent<Boss7>();
        boss.STATE_IDLE = names.idle;
        boss.STATE_ATTACK2 = names.spray;
        boss.STATE_ATTACK1_1 = names.charge;
        boss.STATE_ATTACK1_2 = names.sweep;
        boss.STATE_ATTACK1_3 = names.hover;
        boss.EVENT_START_ATTACK = names.start;
        boss.trnMouth = &parts.Point("trnMouth");
        boss.trnGun1 = &parts.Point("trnGun1");
        boss.trnGun2 = &parts.Point("trnGun2");
        boss.bullet1 = mouth;
        boss.bullet2 = gun;
        // In the field, not on the body: the line stays on the charge's path.
        boss.chargeTell = &BossShots::Tell(parts.root().scene(), nullptr, tell.glowColor);
        boss.chargeTellWidth = tell.width;
        return boss;
    };
}

void Boss7::Awake() {
    Boss::Awake();
    _event = [this](const std::string& name) { EventAttackCallback(name); };
    poolBullet1 = Pool<BulletBoss7_1>(bullet1);
    poolBullet2 = Pool<BulletBoss7_2>(bullet2);
    poolBullet1.Reserve(kMostMouthShotsOnField, kMostMouthShotsOnField);
    poolBullet2.Reserve(kMostGunShotsOnField, kMostGunShotsOnField);
    MakeTweensReady(kMostMouthShotsOnField + kMostGunShotsOnField);
}

// The caller's action is not used: the base gets a callback that starts the cycle with an idle.
void Boss7::Init(DataInfoBoss info, std::function<void()>) {
    attackEnd_.Dispose();
    Boss::Init(info, [this] { SetIdle(); });
}

void Boss7::OnDisable() { attackEnd_.Dispose(); }

// At most one end is pending: a new one replaces the old, so an earlier attack can't cut a later
// one short.
void Boss7::EndAttackAfter(float seconds) {
    attackEnd_.Dispose();
    attackEnd_ = RunScope::After(seconds, [this] { SetIdle(); });
}

void Boss7::SetIdle() {
    // Needed to end the sweep's endless swing and the chain of darts, which don't stop by
    // themselves.
    engine().tweens().Kill(&transform());
    currentAttack = "none";
    ChangeStage(STATE_IDLE, engine().random().Range(1, 2), [this] { SetAttack(); });
}

void Boss7::SetAttack() {
    switch (engine().random().Range(0, 3)) {
        case 0: StateAttack1(); break;
        case 1: StateAttack2(); break;
        default: StateAttack4(); break;
    }
}

void Boss7::StateAttack1() {
    currentAttack = "charge";
    ChangeStage(STATE_ATTACK1_1, true, {});
    // The way back ends where the charge began, so the start is stored before the move. The ship's
    // place is read just once: the boss flies to where the ship was and doesn't follow it.
    position = transform().position();
    const engine::Vector3 ship = ShipPosition();
    // The line stays for the way out and back, 0.5 + 0.3 = 0.8 s.
    if (chargeTell) chargeTell->Show(position, ship, chargeTellWidth, kChargeSeconds + kReturnSeconds);
    engine()
        .tweens()
        .Move(transform(), ship, kChargeSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            ChangeStage(STATE_ATTACK1_3, true, {});
            engine()
                .tweens()
                .Move(transform(), position, kReturnSeconds)
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { SetIdle(); });
        });
}

void Boss7::StateAttack2() {
    currentAttack = "sweep";
    ChangeStage(STATE_ATTACK1_2, true, {});
    engine::Random& r = engine().random();
    engine::TweenManager& tweens = engine().tweens();
    // The first leg brings the boss to x -2 from wherever it idled; only then does the swing
    // between -2 and 2 begin, its time drawn once at the start.
    tweens.MoveX(transform(), -2.0f, r.Range(0.4f, 0.8f)).OnComplete([this] {
        engine()
            .tweens()
            .MoveX(transform(), 2.0f, engine().random().Range(0.5f, 1.0f))
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
    // Idle stops the swinging with every other tween on the boss.
    EndAttackAfter(kAttackSeconds);
}

void Boss7::StateAttack3() {
    currentAttack = "hover";
    ChangeStage(STATE_ATTACK1_3, true, {});
    EndAttackAfter(kAttackSeconds);
}

void Boss7::StateAttack4() {
    currentAttack = "spray";
    ChangeStage(STATE_ATTACK2, true, {});
    Dart();
    EndAttackAfter(kAttackSeconds);
}

// Each dart starts the next on completion, until SetIdle kills the running tween and breaks the
// chain. At 0.3 to 0.7 s each, 3 s hold roughly four to ten darts.
void Boss7::Dart() {
    engine::Random& r = engine().random();
    const float x = r.Range(-2.0f, 2.0f);
    const float y = r.Range(-1.0f, 2.0f);
    const float seconds = r.Range(0.3f, 0.7f);
    engine().tweens().Move(transform(), {x, y, 0.0f}, seconds).OnComplete([this] { Dart(); });
}

void Boss7::EventAttackCallback(const std::string& name) {
    if (name != EVENT_START_ATTACK) return;
    // The same event name serves both kinds of shot, so the animation decides: the spray fires one
    // from the mouth, anything else one from each gun.
    if (_settings.skeAni->state().currentAnimationName() == STATE_ATTACK2) {
        poolBullet1.Spawn()->Init(*trnMouth);
        return;
    }
    poolBullet2.Spawn()->Init(*trnGun1);
    poolBullet2.Spawn()->Init(*trnGun2);
}

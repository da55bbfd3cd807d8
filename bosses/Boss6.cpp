/*
 * Runs a boss that goes from idle to moves and attacks at random, where an animation event decides
 * what an attack does: an aimed shot, a laser, or a shielded drop of enemies. The laser is a
 * chain: AimLaser turns the gun and pauses, Later waits out the charge, LaserShot recoils, and the
 * beam object then counts its own time. Animation and aiming share the gun root through its
 * BoneLink mode, so an aim takes it with Override and has to give it back with Follow. Delayed
 * steps live in steps_, which Init and OnDisable clear.
 */
#include "bosses/Boss6.h"

#include "bosses/BossFile.h"
#include "bosses/BossTell.h"
#include "core/Extensions.h"
#include "core/GameManager.h"
#include "core/RunScope.h"
#include "enemies/Enemy.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/BoneLink.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "level/EnemyManager.h"
#include "player/PlayerController.h"

#include <cmath>

void BulletBoss6_1::Init(engine::Transform& gun) {
    gameObject().SetActive(true);
    transform().SetPosition(gun.position());
    const engine::Vector3 ship = Boss::ShipPosition();
    Extensions::FixRotation(transform(), {ship.x, ship.y}, 0.0f);
    _isEnable = true;
    ResetMotion();
}

void BulletBoss6_1::Update() {
    const float dt = engine().time().deltaTime();
    Measure(transform().position(), dt);
    if (_isEnable) transform().Translate({0.0f, -dt * _speed, 0.0f});
    // Below the field; a shot aimed up or aside leaves too, once it is as far
    // out of the field, rather than flying on for ever.
    const engine::Vector3 p = transform().position();
    if (p.y < kBottom || p.y > kFar || std::abs(p.x) > kFar) gameObject().SetActive(false);
}

void BulletBoss6_2::Awake() {
    // The global hide signal ends the beam without running callback_, so the gun is not handed
    // back that way; Boss6::Init does it for the next fight.
    GameManager::hideObject.AddListener([this](int) { Hide(); });
}

void BulletBoss6_2::Init(std::function<void()> callback) {
    isInit = true;
    isAttack = true;
    if (lineRenderer) lineRenderer->SetColors(engine::Color::White(), engine::Color::White());
    sizeLine = kLength;
    callback_ = std::move(callback);
    age_ = 0.0f;
    ResetMotion();
    gameObject().SetActive(true);
    // Sizes the box and the lines as soon as the beam is switched on. The call also counts this
    // frame's time, so callback_ and age_ must be set by then.
    Update();
}

void BulletBoss6_2::Hide() {
    isAttack = false;
    gameObject().SetActive(false);
}

void BulletBoss6_2::Update() {
    Measure(transform().position(), engine().time().deltaTime());
    if (!isAttack) return;
    if (coll2D) {
        coll2D->SetSize({sizeLine, kWidth});
        // The offset is the box's centre, so half the length puts one edge on the muzzle: a
        // sizeLine of 10 gives a centre of -5 and a box from 0 to -10, the span of the lines.
        coll2D->SetOffset({-sizeLine * 0.5f, 0.0f});
    }
    const engine::Vector3 ends[2] = {{0.0f, 0.0f, 0.0f}, {-sizeLine, 0.0f, 0.0f}};
    if (lineRenderer) lineRenderer->SetPositions(ends);
    if (glowRenderer) glowRenderer->SetPositions(ends);
    age_ += engine().time().deltaTime();
    // Summed frame times can land a hair under kSeconds through rounding; the margin saves the
    // beam from lasting a frame more.
    if (age_ >= kSeconds - 1e-4f) {
        // Hidden before the end step runs: if that step starts a new laser, a later Hide would
        // switch it off again.
        Hide();
        // A copy: the end step may start the next laser, which sets a new one.
        std::function<void()> done = callback_;
        if (done) done();
    }
}

BossKindSetup Boss6::Prepare(BossFile& file) {
    struct Names {
        std::string idle, move, attack1, attack2, start, end;
    } names{file.Animation("STATE_IDLE"),    file.Animation("STATE_MOVE"),
            file.Animation("STATE_ATTACK1"), file.Animation("STATE_ATTACK2"),
            file.Event("EVENT_START_ATTACK"), file.Event("EVENT_END_ATTACK")};
    std::vector<int> enemies = file.EnemyKinds("arrEnemies", /*levelHealth=*/true, kMostDroppedOnField);
    for (const char* point : {"trnGun", "trnGunRoot", "trnT"}) file.RequirePoint(point);
    file.RequireEffect("effectBullet2");
    file.RequireEffect("effectShield");
    engine::Prefab shot = BossShots::Template<BulletBoss6_1>(file.Shot("bullet1"));
    const BossBeamLook beam = file.Beam("bullet2");
    return [names, enemies, shot, beam](BossParts& parts) -> Boss& {
        auto& boss = parts.root().AddComponent<Boss6>();
        boss.STATE_IDLE = names.idle;
        boss.STATE_MOVE = names.move;
        boss.STATE_ATTACK1 = names.attack1;
        boss.STATE_ATTACK2 = names.attack2;
        boss.EVENT_START_ATTACK = names.start;
        boss.EVENT_END_ATTACK = names.end;
        boss.arrEnemies = enemies;
        boss.bullet1 = shot;
        boss.trnGun = &parts.Point("trnGun");
        boss.trnGunRoot = parts.Link("trnGunRoot");
        boss.trnT = &parts.Point("trnT");
        boss.effectBullet2 = &parts.Effect("effectBullet2");
        boss.effectShield = &parts.Effect("effectShield");

        // The laser along the gun: turned about, so its negative x axis runs out of the muzzle.
        engine::Scene& scene = parts.root().scene();
        engine::GameObject& laser = scene.CreateObject("bullet2", boss.trnGun);
        laser.layer = engine::Physics::NameToLayer("Enemy");
        laser.transform().SetLocalAngle(180.0f);
        laser.SetActive(false);
        auto& flash = laser.AddComponent<BulletBoss6_2>();
        auto line = [&](engine::GameObject& o, float width, engine::Color color, int order, bool additive) {
            auto& l = o.AddComponent<engine::LineRenderer>();
            l.SetUseWorldSpace(false);
            l.SetWidth(width, width);
            l.SetColors(color, color);
            l.SetSortingOrder(order);
            if (additive) l.SetBlendMode(engine::BlendMode::Additive);
            return &l;
        };
        flash.glowRenderer = line(laser, beam.glowWidth, beam.glowColor, beam.sortingOrder, true);
        engine::GameObject& core = scene.CreateObject("core", &laser.transform());
        // Drawn one order above the glow, so the white core is not covered by it.
        flash.lineRenderer = line(core, beam.width, engine::Color::White(), beam.sortingOrder + 1, false);
        flash.coll2D = &laser.AddComponent<engine::BoxCollider2D>(
            engine::Vector2{BulletBoss6_2::kLength, BulletBoss6_2::kWidth},
            engine::Vector2{-BulletBoss6_2::kLength * 0.5f, 0.0f});
        flash.coll2D->isTrigger = true;
        boss.bullet2 = &flash;
        // The tell has a holder of its own because it shows while the laser object is still
        // inactive, and a child of that would not be drawn.
        engine::GameObject& tellHolder = scene.CreateObject("laser tell", boss.trnGun);
        tellHolder.transform().SetLocalAngle(180.0f);
        boss.laserTell = &BossShots::Tell(scene, &tellHolder.transform(), beam.glowColor);
        return boss;
    };
}

void Boss6::Awake() {
    Boss::Awake();
    _event = [this](const std::string& name) { EventAttackCallback(name); };
    poolBullet1 = Pool<BulletBoss6_1>(bullet1);
    poolBullet1.Reserve(kMostShotsOnField, kMostShotsOnField);
    MakeTweensReady(kMostShotsOnField);
}

void Boss6::Init(DataInfoBoss info, std::function<void()>) {
    // Kept across fights, a shield raised when a fight was cut short (a screen
    // change) would bring the boss back shielded for good, its end event never to come.
    ShieldUp(false);
    // And the gun back on the animation, whatever a cut-short laser left it doing.
    engine().tweens().Kill(&trnGunRoot->transform());
    trnGunRoot->SetMode(engine::BoneLink::Mode::Follow);
    DropSteps();
    Boss::Init(info, [this] { SetIdle(); });
}

void Boss6::OnDisable() { DropSteps(); }

void Boss6::Later(float seconds, std::function<void()> step) {
    // A ring of handles: with four slots, say, the index goes 0, 1, 2, 3, 0. It needs as many
    // slots as steps can wait at once, or a waiting one is overwritten and DropSteps no longer
    // reaches it.
    steps_[nextStep_] = RunScope::After(seconds, std::move(step));
    nextStep_ = (nextStep_ + 1) % steps_.size();
}

void Boss6::DropSteps() {
    for (engine::TimerHandle& step : steps_) step.Dispose();
}

void Boss6::SetIdle() {
    // An end step can arrive after the boss has been switched off; the loop stops here until Init
    // starts it again.
    if (!gameObject().activeInHierarchy()) return;
    currentAttack = "none";
    ChangeStage(STATE_IDLE, 1, [this] {
        // Integer ranges include the upper bound: 0 and 1 move, 2 attacks, so about two idles in
        // three lead to a move.
        if (engine().random().Range(0, 2) < 2)
            SetMove();
        else
            SetAttack();
    });
}

void Boss6::SetMove() {
    currentAttack = "none";
    engine::Random& r = engine().random();
    const float x = r.Range(-2.0f, 2.0f);
    const int y = r.Range(-3, 1);
    engine().tweens().Move(transform(), {x, static_cast<float>(y), 0.0f}, 1.0f);
    ChangeStage(STATE_MOVE, 1, [this] {
        // The slide is set to 1 s whatever the animation's length. What is left of it is cut, so
        // an attack starts from a body at rest and a new move does not compete with the old one.
        engine().tweens().Kill(&transform());
        if (engine().random().Range(0, 1) == 0)
            SetAttack();
        else
            SetMove();
    });
}

void Boss6::SetAttack() {
    const bool drop = engine().random().Range(0, 1) == 1;
    currentAttack = drop ? "shielded drop" : "aim";
    ChangeStage(drop ? STATE_ATTACK2 : STATE_ATTACK1, false, [this] { SetIdle(); });
}

void Boss6::StateAttack1() {
    currentAttack = "aim";
    ChangeStage(STATE_ATTACK1, 2, [this] { ChangeStage(STATE_IDLE, true, {}); });
}

void Boss6::StateAttack2() {
    currentAttack = "shielded drop";
    ChangeStage(STATE_ATTACK2, false, [this] { SetIdle(); });
}

void Boss6::EventAttackCallback(const std::string& name) {
    typeAttack1 = engine().random().Range(0, 1);
    const std::string& playing = _settings.skeAni->state().currentAnimationName();
    if (name == EVENT_START_ATTACK && playing == STATE_ATTACK1) {
        if (typeAttack1 == 0)
            AimedShot();
        else
            AimLaser();
    } else if (name == EVENT_START_ATTACK && playing == STATE_ATTACK2) {
        Drop();
        ShieldUp(true);
    } else if (name == EVENT_END_ATTACK && playing == STATE_ATTACK2) {
        ShieldUp(false);
    }
}

void Boss6::AimedShot() {
    currentAttack = "aimed shot";
    const engine::Vector3 ship = ShipPosition();
    engine::Transform& root = trnGunRoot->transform();
    // In Follow mode the animation would write its own pose over the aim, so the gun is taken
    // before it is turned, and the shot is spawned after that, from the turned gun.
    trnGunRoot->SetMode(engine::BoneLink::Mode::Override);
    Extensions::FixRotation(root, {ship.x, ship.y}, 90.0f);
    poolBullet1.Spawn()->Init(*trnGun);
    Later(kIdleAfterShot, [this] { trnGunRoot->SetMode(engine::BoneLink::Mode::Follow); });
    Later(kIdleAfterShot, [this] { SetIdle(); });
}

void Boss6::AimLaser() {
    currentAttack = "laser";
    const engine::Vector3 ship = ShipPosition();
    engine::Transform& root = trnGunRoot->transform();
    trnGunRoot->SetMode(engine::BoneLink::Mode::Override);
    // GetRotation works out the angle and leaves the turning to the tween, where AimedShot snaps
    // the gun round with FixRotation.
    const float angle = Extensions::GetRotation(root, {ship.x, ship.y}, 90.0f);
    tweenerRotation = engine()
                          .tweens()
                          .Rotate(root, angle, kAimSeconds)
                          .SetEase(engine::Ease::Linear)
                          .SetLoops(2, engine::LoopType::Restart);
    // Two loops are asked for so that the first ends with the tween still alive: it is paused
    // there, holding the gun on its aim, until LaserShot kills it. The second loop is not played.
    tweenerRotation.OnStepComplete([this] {
        if (tweenerRotation.IsComplete()) return;
        if (effectBullet2) effectBullet2->SetActive(true);
        // Shown for the charge plus one recoil pass, which is the time until the beam starts.
        if (laserTell) laserTell->Show({0.0f, 0.0f, 0.0f}, {-BulletBoss6_2::kLength, 0.0f, 0.0f}, 0.35f,
                                       kChargeSeconds + kRecoilSeconds);
        Later(kChargeSeconds, [this] { LaserShot(); });
        tweenerRotation.Pause();
    });
}

void Boss6::LaserShot() {
    if (!gameObject().activeInHierarchy()) return;
    engine::Transform& root = trnGunRoot->transform();
    // Stops the paused aim too: nothing of the aim is left to hand the gun back.
    engine().tweens().Kill(&root);
    // Kept on the boss, so the step's callback captures the boss alone and fits its own room.
    recoil_ = engine().tweens().Move(root, trnT->position(), kRecoilSeconds).SetLoops(2, engine::LoopType::Restart);
    recoil_.OnStepComplete([this] {
        // The beam starts after the first of the two passes; without this test the second would
        // start it again.
        if (recoil_.CompletedLoops() != 1) return;
        if (effectBullet2) effectBullet2->SetActive(false);
        // The gun goes back to the animation when the beam is over: otherwise it stays aimed
        // until a later aimed shot, which would freeze the gun for the rest of the fight.
        bullet2->Init([this] { trnGunRoot->SetMode(engine::BoneLink::Mode::Follow); });
        Later(kIdleAfterLaser, [this] { SetIdle(); });
    });
}

void Boss6::Drop() {
    engine::Random& r = engine().random();
    // One kind serves the whole drop. at() throws on an empty list, so arrEnemies needs at least
    // one entry.
    const int kind = arrEnemies.at(static_cast<size_t>(r.Range(0, static_cast<int>(arrEnemies.size()) - 1)));
    const int count = r.Range(7, 11);
    for (int i = 0; i < count; ++i) {
        Enemy* enemy = EnemyManager::instance()->PoolEnemyWithId(kind);
        const float x = r.Range(-2.5f, 2.5f);
        const float y = r.Range(7.2f, 8.0f);
        enemy->Init(engine::Vector3{x, y, 0.0f});
    }
}

void Boss6::ShieldUp(bool up) {
    isShield = up;
    if (effectShield) effectShield->SetActive(up);
}

void Boss6::OnHit(float damage) {
    // A shielded hit stops here, before the base class sees it, so it costs no health. The shield
    // is up between the start and end events of STATE_ATTACK2.
    if (isShield) return;
    Boss::OnHit(damage);
}

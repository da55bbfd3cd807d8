/*
 * Runs a boss that loops random animations and fires when one of them raises an event. Prepare
 * looks up names and shot templates and returns a builder that fills in a boss; Awake copies those
 * fields into its state list and pools, so it must run after the builder has set them. From there
 * NextState hands itself to ChangeStage as the end step, while EventAttackCallback picks the
 * attack. Shells and fragments are pooled, so their Init clears what the last flight left.
 */
#include "bosses/Boss4.h"

#include "bosses/BossFile.h"
#include "core/Extensions.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

void BulletBoss4_3::Init(engine::Transform& gun, std::function<void(engine::Vector3)> callback) {
    sequence_.Kill();
    transform().SetPosition(gun.position());
    // fmod keeps the sign of its input, so a negative result is lifted by a full turn: a gun at
    // -100 gives -10, then 350.
    float t = std::fmod(gun.angle() + 90.0f, 360.0f);
    if (t < 0.0f) t += 360.0f;
    transform().SetAngle(t);
    if (eff) eff->SetActive(false);
    gameObject().SetActive(true);
    if (SpriteRender) SpriteRender->SetEnabled(true);
    _isEnable = true;
    callback_ = std::move(callback);
    ResetMotion();
    // The side is read from the gun object's name: any name but GunLeft turns the shell the other
    // way.
    const float turn = gun.gameObject().name() == kLeftGun ? 180.0f : -180.0f;
    engine::TweenManager& tweens = engine().tweens();
    // Every step of a shell is its own sequence, so a shell that is cleared and reused keeps none
    // of the last flight's steps.
    sequence_ = tweens.CreateSequence()
                    .Append(tweens.Rotate(transform(), turn, kTurnSeconds, engine::RotateMode::Beyond360).SetRelative())
                    .AppendInterval(kStraightSeconds)
                    .AppendCallback([this] {
                        // Just the flight and the sprite stop here. The object stays active for
                        // kGoneSeconds more, since the effect hangs under it and would vanish with
                        // it.
                        _isEnable = false;
                        if (SpriteRender) SpriteRender->SetEnabled(false);
                        if (callback_) callback_(transform().position());
                        if (eff) eff->SetActive(true);
                    })
                    .AppendInterval(kGoneSeconds)
                    .AppendCallback([this] { gameObject().SetActive(false); });
}

void BulletBoss4_3::Update() {
    const float dt = engine().time().deltaTime();
    Measure(transform().position(), dt);
    if (_isEnable) transform().Translate({0.0f, -dt * kSpeed, 0.0f});
}

void BulletBoss4_3::OnDisable() {
    sequence_.Kill();
    _isEnable = false;
}

void BulletBoss4_3_1::Init(engine::Vector3 position) {
    // While the path tween moves the fragment, Update must not push it as well, so this stays
    // false until the path completes.
    _isEnable = false;
    gameObject().SetActive(true);
    engine().tweens().Kill(&transform());
    transform().SetPosition(position);
    ResetMotion();
    engine::Random& r = engine().random();
    const float mx = r.Range(-3.0f, 3.0f);
    const float my = r.Range(-3.0f, 3.0f);
    // The bend lies anywhere in a 6 by 6 square around the burst: from (1, 2), offsets of -2 and
    // 1.5 give (-1, 3.5). It is what makes the fragments of one shell part ways.
    const engine::Vector3 m = position + engine::Vector3{mx, my, 0.0f};
    const engine::Vector3 ship = Boss::ShipPosition();
    engine()
        .tweens()
        .Path(transform(), {position, m, {ship.x, ship.y, position.z}}, kPathSeconds, {.faceAlong = true, .lookAhead = 0.01f})
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] {
            // The path faced its up axis along the way; it flies on along its down axis, so it
            // turns about to keep going the way it went.
            transform().SetAngle(transform().angle() + 180.0f);
            _isEnable = true;
        });
}

void BulletBoss4_3_1::Update() {
    const float dt = engine().time().deltaTime();
    Measure(transform().position(), dt);
    if (_isEnable) {
        transform().Translate({0.0f, -dt * kOnwardSpeed, 0.0f});
        if (Extensions::CheckOut(transform())) gameObject().SetActive(false);
    }
}

// No handle to the path is kept, so it is killed by its target; otherwise its end step could turn
// and release a fragment already back in use.
void BulletBoss4_3_1::OnDisable() { engine().tweens().Kill(&transform()); }

BossKindSetup Boss4::Prepare(BossFile& file) {
    struct Names {
        std::string idle, move, attack1, attack2, start;
    } names{file.Animation("STATE_IDLE"), file.Animation("STATE_MOVE"), file.Animation("STATE_ATTACK1"),
            file.Animation("STATE_ATTACK2"), file.Event("EVENT_START_ATTACK")};
    for (const char* point : {"GunLeft", "GunRight", "GunCenter"}) file.RequirePoint(point);
    engine::Prefab fan = BossShots::Template<BulletBoss4_1>(file.Shot("bullet1"));
    const BossEffectLook burst = file.ShotEffect("bullet3", "eff");
    engine::Prefab shell = BossShots::Template<BulletBoss4_3>(file.Shot("bullet3"), [burst](BulletBoss4_3& b) {
        b.eff = &BossShots::Effect(b.gameObject().scene(), &b.transform(), "eff", burst);
    });
    engine::Prefab fragment = BossShots::Template<BulletBoss4_3_1>(file.Shot("bullet3_1"));
    return [names, fan, shell, fragment](BossParts& parts) -> Boss& {
        auto& boss = parts.root().AddComponent<Boss4>();
        boss.STATE_IDLE = names.idle;
        boss.STATE_MOVE = names.move;
        boss.STATE_ATTACK1 = names.attack1;
        boss.STATE_ATTACK2 = names.attack2;
        boss.EVENT_START_ATTACK = names.start;
        boss.trnGunLeft = &parts.Point("GunLeft");
        boss.trnGunRight = &parts.Point("GunRight");
        boss.trnGunCenter = &parts.Point("GunCenter");
        boss.bullet1 = fan;
        boss.bullet3 = shell;
        boss.bullet3_1 = fragment;
        return boss;
    };
}

void Boss4::Awake() {
    Boss::Awake();
    states = {STATE_IDLE, STATE_MOVE, STATE_ATTACK1, STATE_ATTACK2};
    _event = [this](const std::string& name) { EventAttackCallback(name); };
    poolBullet1 = Pool<BulletBoss4_1>(bullet1);
    poolBullet3 = Pool<BulletBoss4_3>(bullet3);
    poolBullet3_1 = Pool<BulletBoss4_3_1>(bullet3_1);
    poolBullet1.Reserve(kMostFanShotsOnField, kMostFanShotsOnField);
    poolBullet3.Reserve(kMostShellsOnField, kMostShellsOnField);
    poolBullet3_1.Reserve(kMostFragmentsOnField, kMostFragmentsOnField);
    MakeTweensReady(kMostFanShotsOnField + kMostShellsOnField + kMostFragmentsOnField);
}

void Boss4::Init(DataInfoBoss info, std::function<void()>) {
    Boss::Init(info, [this] { NextState(STATE_IDLE); });
}

void Boss4::NextState(const std::string& animation) {
    engine::Random& r = engine().random();
    // Range includes its upper bound for integers, so 0 to 3 covers the four states, and the same
    // one may come twice running.
    const std::string& next = animation.empty() ? states[static_cast<size_t>(r.Range(0, 3))] : animation;
    const int n = r.Range(1, 2);
    currentAttack = next == STATE_ATTACK1 ? "triple fans" : next == STATE_ATTACK2 ? "shells" : "none";
    ChangeStage(next, n, [this] { NextState(""); });
}

// The event's name is ignored: the animation playing at that moment decides, and idle or move fire
// nothing.
void Boss4::EventAttackCallback(const std::string&) {
    const std::string& playing = _settings.skeAni->state().currentAnimationName();
    if (playing == STATE_ATTACK1)
        Attack1();
    else if (playing == STATE_ATTACK2)
        Attack4();
}

void Boss4::Attack1() {
    engine::Random& r = engine().random();
    const engine::Vector3 gun = trnGunCenter->position();
    for (int wave = 0; wave < 3; ++wave) {
        // One side is drawn per wave, so its three angles lean the same way: side -1 in the last
        // wave gives -20, -40 and -60, each 0.4 s late.
        const float side = r.Range(0, 1) == 0 ? 1.0f : -1.0f;
        for (float angle : {20.0f, 40.0f, 60.0f})
            poolBullet1.Spawn()->Init(gun, side * angle, static_cast<float>(wave) * 0.2f);
    }
}

void Boss4::Attack4() {
    auto burst = [this](engine::Vector3 at) { Attack4_1(at); };
    poolBullet3.Spawn()->Init(*trnGunLeft, burst);
    poolBullet3.Spawn()->Init(*trnGunRight, burst);
    // Goes to idle at once instead of waiting for the attack animation's count to run out, so
    // currentAttack is back to "none" while the shells still fly.
    NextState(STATE_IDLE);
}

// Called by each shell as it bursts, 1 s after launch, so one mortar makes two separate groups of
// three.
void Boss4::Attack4_1(engine::Vector3 position) {
    for (int i = 0; i < kFragmentsPerShell; ++i) poolBullet3_1.Spawn()->Init(position);
}

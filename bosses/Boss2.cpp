/*
 * Runs a boss that idles, moves and attacks by random draws, together with its shots: small ones
 * thrown from the hands, and a bomb that drops, bursts and scatters spinning fragments. Events in
 * the attack animations throw the shots, which come from pools filled in Awake. Each shot is
 * started by its Init, moves itself in Update and goes inactive once it is out of the field. The
 * shots' tweens must end with them, so each OnDisable kills what its shot still has running.
 */
#include "bosses/Boss2.h"

#include "bosses/BossFile.h"
#include "core/Extensions.h"
#include "engine/physics/Collider.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"

#include <cmath>

namespace {

// The fan and single shots step a fixed distance each rendered frame, not each second.
void StepPerFrame(Bullet& shot) {
    // Uses the time scale, not deltaTime: a _speed of 0.1 moves 0.1 a frame at scale 1, which is 6
    // units a second at 60 frames, and nothing at scale 0.
    const float scale = shot.engine().time().timeScale();
    shot.transform().Translate({0.0f, -scale * shot._speed, 0.0f});
}

}  // namespace

// The shot waits at the hand at zero size. The delay holds back both the growth and the OnStart
// that sets _isEnable, so the shot begins to move as it begins to grow, not when it is full size.
void BulletBoss2_1::Init(engine::Vector3 position, float rotation, float delay) {
    sequence.Kill();
    transform().SetPosition(position);
    transform().SetAngle(rotation);
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    gameObject().SetActive(true);
    ResetMotion();
    engine::TweenManager& tweens = engine().tweens();
    sequence = tweens.CreateSequence()
                   .Append(tweens.Scale(transform(), 1.0f, kGrowSeconds))
                   .SetDelay(delay)
                   .OnStart([this] { _isEnable = true; });
}

void BulletBoss2_1::Update() {
    Measure(transform().position(), engine().time().deltaTime());
    if (_isEnable) StepPerFrame(*this);
    if (Extensions::CheckOut(transform())) {
        sequence.Kill();
        _isEnable = false;
        gameObject().SetActive(false);
    }
}

// Init does not clear _isEnable, so it has to be cleared here: a shot reused with it still set
// would move off before its delay was over.
void BulletBoss2_1::OnDisable() {
    sequence.Kill();
    _isEnable = false;
}

// With no delay to wait for, the shot is enabled at once and flies while it grows.
void BulletBoss2_2::Init(engine::Vector3 position, float rotation) {
    transform().SetPosition(position);
    transform().SetAngle(rotation);
    transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    engine().tweens().Scale(transform(), 1.0f, kGrowSeconds);
    gameObject().SetActive(true);
    _isEnable = true;
    ResetMotion();
}

void BulletBoss2_2::Update() {
    Measure(transform().position(), engine().time().deltaTime());
    if (_isEnable) StepPerFrame(*this);
    if (Extensions::CheckOut(transform())) {
        engine().tweens().Kill(&transform());
        _isEnable = false;
        gameObject().SetActive(false);
    }
}

// No handle to the growth is kept, so it is found by its target. Left running, it would go on
// scaling the shot after the next Init had set the size back to zero.
void BulletBoss2_2::OnDisable() { engine().tweens().Kill(&transform()); }

void BulletBoss2_3::Awake() {
    Bullet::Awake();
    // Each bomb has its own pool, made without a template because Release names a kind at each
    // Spawn. With three kinds the loop below reserves kinds 0, 1, 2, 0 and so on; an empty
    // arrChild stops it before the modulo by zero.
    poolBullet = Pool<BulletBoss2_3_1>();
    // The shards' kinds in turn, as a fragment is reused whatever kind it was made as.
    for (int i = 0; !arrChild.empty() && i < kMostFragmentsOnField; ++i)
        poolBullet.Reserve(i + 1, 1, arrChild[static_cast<size_t>(i) % arrChild.size()]);
}

// Undoes what Explode left on a reused bomb: the burst is hidden and the sprite shown again. The
// target is fixed here, kDrop straight below the start.
void BulletBoss2_3::Init(engine::Vector3 position) {
    sequence.Kill();
    transform().SetPosition(position);
    target = position + engine::Vector3{0.0f, -kDrop, 0.0f};
    if (eff) eff->SetActive(false);
    gameObject().SetActive(true);
    _isEnable = true;
    if (SpriteRender) SpriteRender->SetEnabled(true);
    ResetMotion();
}

void BulletBoss2_3::Update() {
    Measure(transform().position(), engine().time().deltaTime());
    if (_isEnable) {
        const engine::Vector3 at = transform().position();
        const engine::Vector3 way = target - at;
        const float far = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
        const float step = _speed * engine().time().deltaTime();
        // Lands exactly on the target rather than stepping past it.
        if (far <= step || far < 1e-5f) {
            transform().SetPosition(target);
            Explode();
        } else {
            // step / far is the share of the remaining way covered now: with 2 units left and a
            // step of 0.1 it is 0.05 of `way`. The branch above keeps a zero distance out of this
            // division.
            transform().SetPosition(at + way * (step / far));
        }
    }
    // This also runs while the bomb is bursting. If it is out of the field then, going inactive
    // kills the sequence through OnDisable, and fragments not yet released never come.
    if (Extensions::CheckOut(transform())) {
        _isEnable = false;
        gameObject().SetActive(false);
    }
}

// The bomb stays active with its sprite hidden, because the burst is its child and OnDisable would
// kill the sequence. For the same reason kReleaseSeconds must come before kGoneSeconds.
void BulletBoss2_3::Explode() {
    _isEnable = false;
    if (eff) eff->SetActive(true);
    if (SpriteRender) SpriteRender->SetEnabled(false);
    sequence = engine()
                   .tweens()
                   .CreateSequence()
                   .InsertCallback(kReleaseSeconds, [this] { Release(); })
                   .InsertCallback(kGoneSeconds, [this] { gameObject().SetActive(false); });
}

void BulletBoss2_3::Release() {
    engine::Random& r = engine().random();
    count = r.Range(3, 6);
    const engine::Vector3 from = transform().position();
    for (int i = 0; i < count; ++i) {
        const engine::Prefab& offered = arrChild.at(static_cast<size_t>(r.Range(0, static_cast<int>(arrChild.size()) - 1)));
        BulletBoss2_3_1* fragment = poolBullet.Spawn(offered);
        // A point on the field, not an offset from the bomb. The fragment's Init takes only a
        // direction from it, so how far away it lies does not change the speed.
        const float x = r.Range(-3.6f, 3.6f);
        const float y = r.Range(-6.0f, -2.0f);
        fragment->Init(from, {x, y, 0.0f});
    }
}

void BulletBoss2_3::OnDisable() {
    sequence.Kill();
    _isEnable = false;
}

// Starts an endless spin, one turn of kSpinDegrees taking 4 to 8 seconds. Linear easing and
// incremental loops carry it on evenly from one loop to the next, without a jump back to the start
// angle.
void BulletBoss2_3_1::Init(engine::Vector3 position, engine::Vector3 target) {
    engine().tweens().Kill(&transform());
    transform().SetPosition(position);
    transform().SetAngle(0.0f);
    engine()
        .tweens()
        .Rotate(transform(), kSpinDegrees, engine().random().Range(4.0f, 8.0f), engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    const engine::Vector3 way = target - position;
    const float far = std::sqrt(way.x * way.x + way.y * way.y);
    // Scaled to length 1, so that _speed alone sets the pace: from (0, 1) to (3, -3) the way is
    // (3, -4), its length 5 and the direction (0.6, -0.8). A target right at the start gives
    // straight down instead of a division by zero.
    _target = far > 0.0f ? engine::Vector3{way.x / far, way.y / far, 0.0f} : engine::Vector3{0.0f, -1.0f, 0.0f};
    gameObject().SetActive(true);
    _isEnable = true;
    ResetMotion();
}

void BulletBoss2_3_1::Update() {
    const float dt = engine().time().deltaTime();
    Measure(transform().position(), dt);
    // The step is taken along the fragment's own axes, as with the fan shots, so the heading turns
    // with the spin.
    if (_isEnable) transform().Translate(_target * (dt * _speed));
    if (Extensions::CheckOut(transform())) {
        _isEnable = false;
        gameObject().SetActive(false);
    }
}

// The spin is endless: it ends with the fragment, however the fragment goes.
void BulletBoss2_3_1::OnDisable() { engine().tweens().Kill(&transform()); }

// The test is for a Bullet component alone, whoever fired it. The other shot goes inactive and the
// fragment flies on.
void BulletBoss2_3_1::OnTriggerEnter2D(engine::Collider& other) {
    if (other.gameObject().GetComponent<Bullet>()) other.gameObject().SetActive(false);
}

BossKindSetup Boss2::Prepare(BossFile& file) {
    struct Names {
        std::string idle, move, attack1, attack2, left, right, bomb;
    } names{file.Animation("STATE_IDLE"),          file.Animation("STATE_MOVE"),
            file.Animation("STATE_ATTACK1"),       file.Animation("STATE_ATTACK2"),
            file.Event("EVENT_START_ATTACK1_0"), file.Event("EVENT_START_ATTACK1_1"),
            file.Event("EVENT_START_ATTACK2")};
    const bool fans = file.Flag("typeAttack1", true);
    for (const char* point : {"trnHandLeft", "trnHandRight", "trnBody"}) file.RequirePoint(point);
    engine::Prefab fan = BossShots::Template<BulletBoss2_1>(file.Shot("bullet1"));
    engine::Prefab single = BossShots::Template<BulletBoss2_2>(file.Shot("bullet2"));
    std::vector<engine::Prefab> fragments;
    for (const BossShotLook& look : file.Shots("arrChild"))
        fragments.push_back(BossShots::Template<BulletBoss2_3_1>(look));
    const BossEffectLook burst = file.ShotEffect("bullet3", "eff");
    // The fragment templates are made first because the bomb's template holds them. The bomb's
    // Awake fills its pool from arrChild, so the list must be set before that runs.
    engine::Prefab bomb = BossShots::Template<BulletBoss2_3>(file.Shot("bullet3"), [fragments, burst](BulletBoss2_3& b) {
        b.arrChild = fragments;
        b.eff = &BossShots::Effect(b.gameObject().scene(), &b.transform(), "eff", burst);
    });
    return [names, fans, fan, single, bomb](BossParts& parts) -> Boss& {
        auto& boss = parts.root().AddComponent<Boss2>();
        boss.STATE_IDLE = names.idle;
        boss.STATE_MOVE = names.move;
        boss.STATE_ATTACK1 = names.attack1;
        boss.STATE_ATTACK2 = names.attack2;
        boss.EVENT_START_ATTACK1_0 = names.left;
        boss.EVENT_START_ATTACK1_1 = names.right;
        boss.EVENT_START_ATTACK2 = names.bomb;
        boss.typeAttack1 = fans;
        boss.trnHandLeft = &parts.Point("trnHandLeft");
        boss.trnHandRight = &parts.Point("trnHandRight");
        boss.trnBody = &parts.Point("trnBody");
        boss.bullet1 = fan;
        boss.bullet2 = single;
        boss.bullet3 = bomb;
        return boss;
    };
}

void Boss2::Awake() {
    Boss::Awake();
    _event = [this](const std::string& name) { EventAttackCallback(name); };
    poolBullet1 = Pool<BulletBoss2_1>(bullet1);
    poolBullet2 = Pool<BulletBoss2_2>(bullet2);
    poolBullet3 = Pool<BulletBoss2_3>(bullet3);
    // typeAttack1 is fixed when the boss is built, so only the hand attack it selects needs its
    // shots made ahead.
    if (typeAttack1)
        poolBullet1.Reserve(kMostFanShotsOnField, kMostFanShotsOnField);
    else
        poolBullet2.Reserve(kMostSingleShotsOnField, kMostSingleShotsOnField);
    poolBullet3.Reserve(kMostBombsOnField, kMostBombsOnField);
    // A bomb counts as itself plus all its fragments, since each fragment runs a spin of its own.
    MakeTweensReady((typeAttack1 ? kMostFanShotsOnField : kMostSingleShotsOnField) +
                    kMostBombsOnField * (1 + BulletBoss2_3::kMostFragmentsOnField));
}

void Boss2::Init(DataInfoBoss info, std::function<void()>) {
    // A move left from an earlier fight would pull against the slide in, and its OnComplete would
    // start a second chain of states beside the one begun here.
    engine().tweens().Kill(&transform());
    Boss::Init(info, [this] { SetIdle(); });
}

void Boss2::SetIdle() {
    currentAttack = "none";
    // The drawn count of 0 to 2 gives one to three plays of the idle.
    ChangeStage(STATE_IDLE, engine().random().Range(0, 2), [this] { SetRandomState(); });
}

void Boss2::SetRandomState() {
    switch (engine().random().Range(0, 2)) {
        case 0: SetAttack(); break;
        case 1: SetMove(); break;
        default: SetIdle(); break;
    }
}

void Boss2::SetMove() {
    currentAttack = "none";
    // The animation loops until the tween below arrives and picks the next state. The empty
    // callback matters: it replaces the step of the state before, which would otherwise run when a
    // loop completes.
    ChangeStage(STATE_MOVE, true, {});
    engine::Random& r = engine().random();
    const float x = r.Range(-2.0f, 2.0f);
    const int y = r.Range(-1, 1);
    engine()
        .tweens()
        .Move(transform(), {x, static_cast<float>(y), 0.0f}, 0.8f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([this] { SetRandomState(); });
}

void Boss2::SetAttack() {
    const bool hands = engine().random().Range(0, 1) == 0;
    currentAttack = hands ? (typeAttack1 ? "hand fans" : "hand shots") : "bomb";
    // One play, during which the animation's events throw the shots. Two draws in three then lead
    // to a move and one to an idle, so two attacks never follow each other directly.
    ChangeStage(hands ? STATE_ATTACK1 : STATE_ATTACK2, false, [this] {
        if (engine().random().Range(0, 2) < 2)
            SetMove();
        else
            SetIdle();
    });
}

// Each hand and the bomb have an event of their own, so the animation playing need not be checked.
void Boss2::EventAttackCallback(const std::string& name) {
    if (name == EVENT_START_ATTACK1_0) typeAttack1 ? Attack1(true) : Attack2(true);
    if (name == EVENT_START_ATTACK1_1) typeAttack1 ? Attack1(false) : Attack2(false);
    if (name == EVENT_START_ATTACK2) Attack3();
}

// Nine shots a hand: three waves 0.15 s apart, each at 20, 40 and 60 degrees, mirrored for the
// right hand. The hand's position is read once, so the later waves also start where it was at the
// event.
void Boss2::Attack1(bool left) {
    const engine::Vector3 hand = (left ? trnHandLeft : trnHandRight)->position();
    for (int wave = 0; wave < 3; ++wave)
        for (float angle : {20.0f, 40.0f, 60.0f})
            poolBullet1.Spawn()->Init(hand, left ? angle : -angle, static_cast<float>(wave) * 0.15f);
}

void Boss2::Attack2(bool left) {
    const engine::Vector3 hand = (left ? trnHandLeft : trnHandRight)->position();
    // Whole degrees, on the same side as that hand's fan would be.
    const int angle = left ? engine().random().Range(0, 44) : engine().random().Range(-44, 0);
    poolBullet2.Spawn()->Init(hand, static_cast<float>(angle));
}

void Boss2::Attack3() { poolBullet3.Spawn()->Init(trnBody->position()); }

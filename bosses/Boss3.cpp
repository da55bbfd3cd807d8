/*
 * Builds the third boss from its settings and runs its fight as a chain of callbacks. Each
 * animation, when done, picks the next; events raised during an animation reach
 * EventAttackCallback, which throws an orb or fires the ray, depending on which animation is
 * playing. An orb carries a callback to its boss, so a laser cross opens from the orb's own
 * timeline and not from the animation. Orbs and crosses come from pools and are reused, so their
 * Init has to undo whatever the last use left behind, while the single ray belongs to the boss and
 * is restarted. Prepare must have filled the names, points and prefabs before the boss's Awake
 * makes the pools from them.
 */
#include "bosses/Boss3.h"

#include "bosses/BossTell.h"
#include "core/GameManager.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenManager.h"
#include "player/PlayerController.h"

#include <cmath>

namespace {

// A beam drawn as a white core in its coloured glow, both in the object's own space.
engine::LineRenderer& BeamLine(engine::GameObject& o, float width, engine::Color color, int order, bool additive) {
    auto& line = o.AddComponent<engine::LineRenderer>();
    // End points are given in the object's own axes, so one pair of points along y serves both
    // beams of a cross, and the ray turns with the point it hangs from.
    line.SetUseWorldSpace(false);
    line.SetWidth(width, width);
    line.SetColors(color, color);
    line.SetSortingOrder(order);
    if (additive) line.SetBlendMode(engine::BlendMode::Additive);
    line.SetPositionCount(2);
    return line;
}

}  // namespace

void BulletBoss3_1::Awake() {
    GameManager::hideObject.AddListener([this](int) {
        engine().tweens().Kill(&transform());
        gameObject().SetActive(false);
    });
}

void BulletBoss3_1::Start() {
    // The turn is relative and its loops are incremental: each second adds 90 degrees to where the
    // last one ended (90, 180, 270), so the picture never snaps back. Start sets it up once; Init
    // does not restart it.
    if (!SpriteRender) return;
    engine()
        .tweens()
        .Rotate(SpriteRender->transform(), kSpinPerSecond, 1.0f, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void BulletBoss3_1::Update() { Measure(transform().position(), engine().time().deltaTime()); }

void BulletBoss3_1::Init(engine::Vector3 position, engine::Vector3 to, std::function<void(engine::Vector3)> callback) {
    // A reused orb may still own tweens from its last flight; they must go before the new Move, or
    // an old arrival could act on the new target.
    engine().tweens().Kill(&transform());
    gameObject().SetActive(true);
    transform().SetPosition(position);
    // The last use hid the picture when its cross opened, half a second before the orb was gone,
    // so it has to be shown again here.
    if (SpriteRender) SpriteRender->SetEnabled(true);
    if (eff) eff->SetActive(false);
    target = to;
    callback_ = std::move(callback);
    ResetMotion();
    // Everything after the flight hangs on this completion. Counted from the throw: arrival at 0.7
    // s, cross at 0.7 + 0.5 = 1.2 s, gone at 0.7 + 1.0 = 1.7 s. Both later times are inserted from
    // the arrival, not one after the other.
    engine().tweens().Move(transform(), target, kFlightSeconds).OnComplete([this] {
        // An orb a super took off the field in flight opens no cross: its tells, under an
        // inactive orb, were never woken to be shown.
        if (!gameObject().activeInHierarchy()) return;
        if (eff) eff->SetActive(true);
        for (size_t i = 0; i < tells.size(); ++i) {
            if (!tells[i]) continue;
            // Along the cross's beams: its local y, then its local x.
            const engine::Vector3 way = i == 0 ? engine::Vector3{0.0f, tellLength, 0.0f} : engine::Vector3{tellLength, 0.0f, 0.0f};
            // The line runs from -14 to +14 around the orb, the reach of a fully grown cross, and
            // is given the beam's width and the 0.5 s left until the cross opens.
            tells[i]->Show(way * -1.0f, way, BulletBoss3_2::kWidth, kOpenSeconds);
        }
        // The arrival steps ride the orb's own tweens, so clearing the field cancels them: no
        // cross opens after the boss is gone.
        engine()
            .tweens()
            .CreateSequence()
            .InsertCallback(kOpenSeconds, [this] {
                if (SpriteRender) SpriteRender->SetEnabled(false);
                // Hands over the stored target, not the current position, so the cross opens
                // exactly at the point the boss chose.
                if (callback_) callback_(target);
            })
            .InsertCallback(kGoneSeconds, [this] {
                if (eff) eff->SetActive(false);
                // Switching the orb off runs OnDisable, which kills the tweens on this transform,
                // this sequence among them. It therefore has to stay the last step.
                gameObject().SetActive(false);
            })
            .SetTarget(&transform());
    });
}

void BulletBoss3_1::OnDisable() {
    engine().tweens().Kill(&transform());
    if (eff) eff->SetActive(false);
}

void BulletBoss3_2::Awake() {
    GameManager::hideObject.AddListener([this](int) {
        // Two kills are needed: the timeline has no target set and is reached by its handle, while
        // the growth is a separate tween found by its target, this object.
        timeline_.Kill();
        engine().tweens().Kill(this);
        gameObject().SetActive(false);
    });
}

void BulletBoss3_2::Init(engine::Vector3 position) {
    if (!isInit) {
        gameObject().SetActive(true);
        isInit = true;
    }
    // Every use arms its beams and grows them from the template's size: a cross the clearing of
    // the field took mid-attack comes back whole, not full-length or harmless.
    for (engine::BoxCollider2D* c : collider2Ds) c->SetEnabled(true);
    // Must be set before the growth tween is made, since that tween reads its starting value from
    // sizeLine, which the last use may have left at 14.
    sizeLine = startSize;
    gameObject().SetActive(true);
    transform().SetPosition(position);
    isAttack = true;
    // A finished fade leaves the alpha at 0, so without this a reused cross would hurt unseen.
    SetAlpha(1.0f);
    ResetMotion();
    // This class has no OnDisable to stop its tweens, so a cross switched off in some other way
    // may still hold them. An old timeline left running would disarm the new cross too early.
    timeline_.Kill();
    engine().tweens().Kill(this);
    engine::TweenManager& tweens = engine().tweens();
    // Growth runs beside the timeline, not ahead of it: the cross reaches full size at 1 s, starts
    // fading at 3 s and is over at 3 + 1 = 4 s after Init.
    tweens.To(this, [this] { return sizeLine; }, [this](float v) { sizeLine = v; }, kFullSize, kGrowSeconds);
    // A fade from clear to clear would make the beams vanish at once and still kill
    // for a second: they fade out over that second instead, in sight while they can hurt.
    timeline_ = tweens.CreateSequence()
                    .AppendInterval(kShownSeconds)
                    .Append(tweens.To(this, [this] { return alpha_; }, [this](float v) { SetAlpha(v); }, 0.0f, kFadeSeconds)
                                .SetEase(engine::Ease::Linear))
                    .OnComplete([this] {
                        // Clearing the flag stops Update from sizing the beams, and the colliders
                        // go off with it. The next Init turns both back on.
                        isAttack = false;
                        for (engine::BoxCollider2D* c : collider2Ds) c->SetEnabled(false);
                        // Harmless and unseen from here on: back to the pool, so a long fight
                        // reuses its crosses instead of keeping every one it ever opened.
                        gameObject().SetActive(false);
                    });
}

// The core takes the alpha as it is, while the glow scales its own: a glow of alpha 0.6 is drawn
// at 0.3 halfway through the fade. glowColor itself is left unchanged, so repeated calls do not
// compound.
void BulletBoss3_2::SetAlpha(float alpha) {
    alpha_ = alpha;
    for (engine::LineRenderer* line : lineRenders)
        line->SetColors(engine::Color::White().WithAlpha(alpha), engine::Color::White().WithAlpha(alpha));
    for (engine::LineRenderer* glow : glowRenders)
        glow->SetColors(glowColor.WithAlpha(glowColor.a * alpha), glowColor.WithAlpha(glowColor.a * alpha));
}

void BulletBoss3_2::Update() {
    Measure(transform().position(), engine().time().deltaTime());
    if (!isAttack) return;
    // sizeLine is the reach to one side, so the box is twice as long: at 14 it is 28 long, centred
    // on the beam's origin and matching the drawn ends below.
    for (engine::BoxCollider2D* c : collider2Ds) c->SetSize({kWidth, 2.0f * sizeLine});
    const engine::Vector3 ends[2] = {{0.0f, sizeLine, 0.0f}, {0.0f, -sizeLine, 0.0f}};
    for (engine::LineRenderer* line : lineRenders) line->SetPositions(ends);
    for (engine::LineRenderer* glow : glowRenders) glow->SetPositions(ends);
}

void BulletBoss3_3::Awake() {
    // The ray is timed by its own counters in Update and has no tweens, so switching it off is
    // enough to stop it.
    GameManager::hideObject.AddListener([this](int) { gameObject().SetActive(false); });
}

void BulletBoss3_3::Init() {
    // A touch during the last shot may have shortened the length, so each shot starts again from
    // the full 12.
    sizeLine = kLength;
    gameObject().SetActive(true);
    // The lines still hold the last shot's points; they stay hidden until LayOut gives them new
    // ones.
    if (lineRender) lineRender->SetEnabled(false);
    if (glowRender) glowRender->SetEnabled(false);
    age_ = 0.0f;
    frames_ = 0;
    drawn_ = false;
    ResetMotion();
}

void BulletBoss3_3::Update() {
    const float dt = engine().time().deltaTime();
    Measure(transform().position(), dt);
    // Frames in which no time passes count neither toward the age nor toward the two frames before
    // drawing.
    if (dt <= 0.0f) return;
    age_ += dt;
    // A touch that comes before the second counted frame has already laid the beam out at its
    // shorter length and set drawn_, so this does not draw over it at full length.
    if (!drawn_ && ++frames_ >= kDrawnAfterFrames) LayOut();
    // The small slack absorbs rounding in the summed steps: 18 steps of 1/60 s may come to a hair
    // under 0.3, which would keep the ray for one more frame.
    if (age_ >= kSeconds - 1e-4f) gameObject().SetActive(false);
}

// Can run twice in one shot: once from Update at full length, then again from a later touch, which
// redraws the lines shorter and emits a second set of sparks.
void BulletBoss3_3::LayOut() {
    drawn_ = true;
    const engine::Vector3 ends[2] = {{0.0f, 0.0f, 0.0f}, {-sizeLine, 0.0f, 0.0f}};
    for (engine::LineRenderer* line : {lineRender, glowRender}) {
        if (!line) continue;
        line->SetPositions(ends);
        line->SetEnabled(true);
    }
    if (eff) {
        // Sparks along the beam's length.
        for (int i = 1; i <= 4; ++i) {
            // One emitter is moved to each quarter of the beam in turn: with a length of 12 it
            // emits at -3, -6, -9 and -12, 24 sparks in all.
            eff->transform().SetLocalPosition({-sizeLine * static_cast<float>(i) / 4.0f, 0.0f, 0.0f});
            eff->Emit(6);
        }
    }
}

void BulletBoss3_3::OnTriggerEnter2D(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const engine::Vector3 a = other.transform().position();
    const engine::Vector3 b = transform().position();
    // Distance in the plane from the ray's origin to the ship, less 1: a ship 6 across and 8 down
    // is 10 away, so the beam is drawn 9 long. Only the drawing is shortened; the collider keeps
    // its full length.
    sizeLine = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y)) - 1.0f;
    LayOut();
}

// Reads the settings first and returns a builder that makes the boss from them later. The builder
// and the prefab steps capture by value because they run after this function's locals are gone.
BossKindSetup Boss3::Prepare(BossFile& file) {
    struct Names {
        std::string idle, move, attack1, attack2, left, right;
    } names{file.Animation("STATE_IDLE"),    file.Animation("STATE_MOVE"),
            file.Animation("STATE_ATTACK1"), file.Animation("STATE_ATTACK2"),
            file.Event("EVENT_START_ATTACK"), file.Event("EVENT_START_ATTACK1")};
    // Asks for the points the builder will look up by the same names; a point added to the builder
    // belongs in this list too.
    for (const char* point : {"trnHandLeft", "trnHandRight", "trnRay"}) file.RequirePoint(point);
    const BossEffectLook arrival = file.ShotEffect("bullet1", "eff");
    const BossShotLook orbLook = file.Shot("bullet1");
    // The warning lines take the glow colour of the cross, so they match the beams they announce.
    const engine::Color tellColor = file.Beam("bullet2").glowColor;
    engine::Prefab orb = BossShots::Template<BulletBoss3_1>(orbLook, [arrival, tellColor](BulletBoss3_1& b) {
        engine::Scene& scene = b.gameObject().scene();
        b.eff = &BossShots::Effect(scene, &b.transform(), "eff", arrival);
        // The loop variable is a reference to the pointer, so this fills the orb's own array; a
        // plain copy would leave both entries null.
        for (BossTell*& tell : b.tells) tell = &BossShots::Tell(scene, &b.transform(), tellColor);
    });
    const BossBeamLook crossLook = file.Beam("bullet2");
    const float startSize = file.Number("crossStartSize", 0.4f, 0.0f, BulletBoss3_2::kFullSize);
    engine::Prefab cross("boss3 laser cross", [crossLook, startSize](engine::GameObject& root) {
        engine::Scene& scene = root.scene();
        root.layer = engine::Physics::NameToLayer("Enemy");
        auto& laser = root.AddComponent<BulletBoss3_2>();
        laser.glowColor = crossLook.glowColor;
        laser.startSize = laser.sizeLine = startSize;
        // Both beams are built alike along their local y; the second is turned 90 degrees, which
        // makes it the horizontal one.
        for (float angle : {0.0f, 90.0f}) {
            engine::GameObject& beam = scene.CreateObject(angle == 0.0f ? "beam y" : "beam x", &root.transform());
            beam.layer = root.layer;
            beam.transform().SetLocalAngle(angle);
            laser.glowRenders.push_back(&BeamLine(beam, crossLook.glowWidth, crossLook.glowColor, crossLook.sortingOrder, true));
            // The core sits on a child of the glow's object and one step higher in sorting order,
            // so the white line is drawn over its glow and turns with it.
            engine::GameObject& core = scene.CreateObject("core", &beam.transform());
            laser.lineRenders.push_back(&BeamLine(core, crossLook.width, engine::Color::White(), crossLook.sortingOrder + 1, false));
            // startSize reaches one way only, hence the doubling: 0.4 gives a box 0.8 long.
            auto& collider = beam.AddComponent<engine::BoxCollider2D>(engine::Vector2{BulletBoss3_2::kWidth, 2.0f * startSize});
            collider.isTrigger = true;
            laser.collider2Ds.push_back(&collider);
        }
        root.SetActive(false);
    });
    const BossBeamLook rayLook = file.Beam("bullet3");
    return [names, orb, cross, rayLook](BossParts& parts) -> Boss& {
        auto& boss = parts.root().AddComponent<Boss3>();
        boss.STATE_IDLE = names.idle;
        boss.STATE_MOVE = names.move;
        boss.STATE_ATTACK1 = names.attack1;
        boss.STATE_ATTACK2 = names.attack2;
        boss.EVENT_START_ATTACK = names.left;
        boss.EVENT_START_ATTACK1 = names.right;
        boss.trnHandLeft = &parts.Point("trnHandLeft");
        boss.trnHandRight = &parts.Point("trnHandRight");
        boss.bullet1 = orb;
        boss.bullet2 = cross;

        engine::Scene& scene = parts.root().scene();
        // Hung from the ray point, so it moves and turns with it. The boss has just this one ray,
        // reused for each shot.
        engine::GameObject& ray = scene.CreateObject("bullet3", &parts.Point("trnRay"));
        ray.layer = engine::Physics::NameToLayer("Enemy");
        ray.SetActive(false);
        auto& beam = ray.AddComponent<BulletBoss3_3>();
        beam.glowRender = &BeamLine(ray, rayLook.glowWidth, rayLook.glowColor, rayLook.sortingOrder, true);
        engine::GameObject& core = scene.CreateObject("core", &ray.transform());
        beam.lineRender = &BeamLine(core, rayLook.width, engine::Color::White(), rayLook.sortingOrder + 1, false);
        // The box is centred half its length down negative x, at -6, so it covers 0 to -12, just
        // where LayOut draws the full beam.
        auto& hit = ray.AddComponent<engine::BoxCollider2D>(engine::Vector2{BulletBoss3_3::kLength, rayLook.width},
                                                           engine::Vector2{-BulletBoss3_3::kLength * 0.5f, 0.0f});
        hit.isTrigger = true;
        engine::GameObject& sparks = scene.CreateObject("sparks", &ray.transform());
        engine::ParticleSettings p;
        p.startColor = engine::Color::White();
        p.endColor = rayLook.glowColor.WithAlpha(0.0f);
        p.startSize = 0.3f;
        p.minSpeed = 0.5f;
        p.maxSpeed = 2.5f;
        p.minLifetime = 0.2f;
        p.maxLifetime = 0.45f;
        // Leaves room for two layouts in one shot, 2 x 24 = 48 sparks.
        p.maxParticles = 64;
        beam.eff = &sparks.AddComponent<engine::ParticleBurst>(p);
        beam.eff->SetBlendMode(engine::BlendMode::Additive);
        beam.eff->SetSortingOrder(rayLook.sortingOrder + 2);
        boss.bullet3 = &beam;
        return boss;
    };
}

void Boss3::Awake() {
    // The base step runs first; the pools then need bullet1 and bullet2 already set by the
    // builder.
    Boss::Awake();
    poolBullet1 = Pool<BulletBoss3_1>(bullet1);
    poolBullet2 = Pool<BulletBoss3_2>(bullet2);
    poolBullet1.Reserve(kMostOrbsOnField, kMostOrbsOnField);
    poolBullet2.Reserve(kMostCrossesOnField, kMostCrossesOnField);
    MakeTweensReady(kMostOrbsOnField + kMostCrossesOnField);
    _event = [this](const std::string& name) { EventAttackCallback(name); };
}

void Boss3::Init(DataInfoBoss info, std::function<void()>) {
    // The caller's action is not used. The base is given a step that starts the animation chain
    // with the idle.
    Boss::Init(info, [this] { NextState(STATE_IDLE); });
}

void Boss3::NextState(const std::string& animation) {
    const float r = engine().random().Value();
    // One draw split into bands: below 0.15 the orbs, to 0.3 the ray, to 0.55 the move, otherwise
    // idle, so 15, 15, 25 and 45 percent. A draw of 0.2 gives the ray. A name passed in overrides
    // the pick.
    const std::string& pick = r < 0.15f ? STATE_ATTACK1 : r < 0.3f ? STATE_ATTACK2 : r < 0.55f ? STATE_MOVE : STATE_IDLE;
    const std::string& next = animation.empty() ? pick : animation;
    currentAttack = next == STATE_ATTACK1 ? "orbs" : next == STATE_ATTACK2 ? "ray" : "none";
    // The empty name makes each following step a random pick, so the chain keeps itself going.
    ChangeStage(next, false, [this] { NextState(""); });
}

void Boss3::EventAttackCallback(const std::string& name) {
    // The playing animation decides the attack; the event name only chooses the hand. In the first
    // attack an event other than EVENT_START_ATTACK throws from the right, and in the second
    // whichever event arrives fires the ray.
    const std::string& playing = _settings.skeAni->state().currentAnimationName();
    if (playing == STATE_ATTACK1)
        Attack1(name == EVENT_START_ATTACK);
    else if (playing == STATE_ATTACK2)
        Attack4();
}

void Boss3::Attack1(bool left) {
    engine::Random& r = engine().random();
    const float x = r.Range(-3.0f, 3.0f);
    // The left hand's height bounds the targets of both hands, so the two draws share one vertical
    // range.
    const float h = trnHandLeft->position().y;
    engine::Transform* muzzle = trnHandLeft;
    engine::Vector3 target;
    if (left) {
        target1 = {x, r.Range(h, -6.0f), 0.0f};
        target = target1;
    } else {
        muzzle = trnHandRight;
        target2 = {x, r.Range(h, -6.0f), 0.0f};
        // Draws again until the targets are at least 1 apart on both axes, since crosses sharing
        // nearly the same x or y would lay their beams over each other. With the left at (1, -4),
        // a right target of (1.5, -6) is drawn again because x differs by only 0.5. The comparison
        // uses the latest left target, so the left throw is expected first.
        for (int redraw = 0; redraw < kMaxRedraws &&
                             (std::abs(target2.x - target1.x) < 1.0f || std::abs(target2.y - target1.y) < 1.0f);
             ++redraw) {
            const float rx = r.Range(-3.0f, 3.0f);
            target2 = {rx, r.Range(h, -6.0f), 0.0f};
        }
        target = target2;
    }
    poolBullet1.Spawn()->Init(muzzle->position(), target, [this](engine::Vector3 at) { Attack2(at); });
}

// Reached through an orb's callback, not from STATE_ATTACK2, which leads to Attack4.
void Boss3::Attack2(engine::Vector3 position) { poolBullet2.Spawn()->Init(position); }

void Boss3::Attack4() {
    // Firing while the ray is still out restarts it: Init resets its age, length and frame count.
    if (bullet3) bullet3->Init();
}

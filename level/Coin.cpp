/*
 * Gives a dropped coin one random push and spin, then lets physics carry it until it touches the
 * player or falls out of view. Both drop methods bring the body to rest through Still before
 * adding force, so leftovers of an earlier flight do not mix in. A coin ends by being deactivated,
 * not destroyed, which leaves the object for the pool to reuse. The prefab and the painted picture
 * meet through the sprite id kSprite.
 */
#include "level/Coin.h"


#include <cmath>
#include <vector>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/random/Random.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/TextureLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

void Coin::Awake() {
    // A boss death leaves its shower of coins to be collected; only a screen change clears them.
    GameManager::hideObject.AddListener([this](int code) {
        // Codes other than -1 leave the coin lying.
        if (code == -1) gameObject().SetActive(false);
    });
}

void Coin::Still() {
    // The body pointer is null until Template sets it; a coin without one is placed but gets no
    // push.
    if (!rigid2D) return;
    rigid2D->SetVelocity({0.0f, 0.0f});
    rigid2D->SetAngularVelocity(0.0f);
}

void Coin::Init(engine::Vector2 pos) {
    transform().SetPosition(pos);
    transform().SetAngle(0.0f);
    gameObject().SetActive(true);
    Still();
    engine::Random& random = engine().random();
    float h = 0.0f;
    // A coin at x = -2.5 draws h from 0 to 1 and can only go right or straight up. With h = 0.5
    // the force is (5, 10).
    if (pos.x < -kEdge)
        h = random.Range(0.0f, 1.0f);
    else if (pos.x > kEdge)
        h = random.Range(-1.0f, 0.0f);
    else
        h = random.Range(-1.0f, 1.0f);
    float torque = 0.0f;
    // At the edges the spin has the opposite sign to the sideways push.
    if (pos.x < -kEdge)
        torque = -kEdgeTorque;
    else if (pos.x > kEdge)
        torque = kEdgeTorque;
    else
        torque = static_cast<float>(random.Range(-1, 0));
    if (!rigid2D) return;
    rigid2D->AddForce(engine::Vector2{h * kPush, kPush});
    rigid2D->AddTorque(torque);
}

void Coin::Init1(engine::Vector2 pos) {
    engine::Random& random = engine().random();
    // Offsets of up to 0.6 on each axis keep a boss's coins from starting on one spot.
    float dx = random.Range(-0.6f, 0.6f);
    float dy = random.Range(-0.6f, 0.6f);
    transform().SetPosition(engine::Vector2{pos.x + dx, pos.y + dy});
    Still();
    float r = random.Range(-1.0f, 1.0f);
    float s = random.Range(10.0f, 20.0f);
    float torque = static_cast<float>(random.Range(-1, 0));
    if (!rigid2D) return;
    // Since r stays within -1 and 1, the sideways part never exceeds the upward one: r = -0.5 and
    // s = 20 give (-10, 20).
    rigid2D->AddForce(engine::Vector2{r * s, s});
    rigid2D->AddTorque(torque);
}

void Coin::Update() {
    if (transform().position().y < kBottom) gameObject().SetActive(false);
}

void Coin::OnTriggerEnter2D(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    gameObject().SetActive(false);
    if (AddCoin) AddCoin(kCoinsPerPickup);
    SoundManager::instance()->PlaySoundCoin1();
}

engine::Prefab Coin::Template() {
    return engine::Prefab("coin", [](engine::GameObject& root) {
        root.layer = engine::Physics::NameToLayer("Item");
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        // Light enough that the one push makes a visible hop before gravity takes it down.
        body.SetMass(kMass);
        body.SetGravityScale(0.6f);
        body.SetAngularDrag(0.5f);
        root.AddComponent<engine::CircleCollider2D>(0.22f).isTrigger = true;
        root.AddComponent<engine::SpriteRenderer>(kSprite).SetSortingOrder(20);
        root.AddComponent<Coin>().rigid2D = &body;
    });
}

void Coin::RegisterArt(engine::TextureLibrary& textures) {
    // Repeated calls stop here once the picture is registered.
    if (textures.Find(kSprite) != engine::kNoSprite) return;
    constexpr int size = 48;
    textures.Paint(kSprite, size, size, [](engine::ImagePainter& p) {
        const engine::Vector2 c{size / 2.0f, size / 2.0f};
        // A dark rim keeps the coin readable over sand and snow alike.
        p.FillCircle(c, 22.5f, engine::Color::Hex(0x6b3f06));
        p.FillCircle(c, 20.5f, engine::Color::Hex(0xe8a317));
        p.FillRadialGradient({c.x - 4.0f, c.y - 5.0f}, 17.0f, engine::Color::Hex(0xfff3a0),
                             engine::Color::Hex(0xf2b51e));
        p.StrokeCircle(c, 14.0f, 2.0f, engine::Color::Hex(0xb7770c));
        // An embossed star in the middle.
        std::vector<engine::Vector2> star;
        // Ten corners, 36 degrees apart, alternate between radius 9 and 4 to make five points. The
        // first lies at -90 degrees, at (24, 15), which is the top because y grows downwards.
        for (int i = 0; i < 10; ++i) {
            float a = static_cast<float>(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
            float r = (i % 2 == 0) ? 9.0f : 4.0f;
            star.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        p.FillPolygon(star, engine::Color::Hex(0xc98412));
        // The lighter copy, shifted up and left, leaves the darker star showing as a lower right
        // edge.
        for (auto& v : star) v = {v.x - 0.8f, v.y - 0.8f};
        p.FillPolygon(star, engine::Color::Hex(0xffe27a));
        // A glint on the upper left.
        p.FillEllipse({c.x - 8.0f, c.y - 10.0f}, 4.0f, 2.2f, engine::Color::White().WithAlpha(0.8f));
    }, 120.0f);
}

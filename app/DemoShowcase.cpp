/*
 * Builds a home screen from pictures drawn in code and then keeps it moving. Create registers the
 * art first, because the objects it makes afterwards name their sprites by "demo/" strings, and it
 * hangs them all below the screen object. From then on Update scrolls the backdrop and counts down
 * a timer, and DropCoin puts the single coin back at the top each time it runs out. A coin that
 * touches the ship is switched off by CoinCatcher, and the next drop switches it on again. One
 * spark emitter serves both the coin and the drone. The PLAY button leaves this cycle through
 * StartLevel.
 */
#include "app/DemoShowcase.h"

#include "app/DirectStart.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"


#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ScrollingBackground.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonLibrary.h"
#include "engine/skeleton/SkeletonSystem.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTextureLibrary.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

using engine::Color;
using engine::ImagePainter;
using engine::Vector2;


// Catches coins: a coin that touches the ship bursts into sparks with the coin sound.
class CoinCatcher : public engine::Component {
public:
    // Keeps a reference to an emitter it does not own, so the emitter has to live at least as long
    // as the ship.
    explicit CoinCatcher(engine::ParticleBurst& sparks) : sparks_(sparks) {}

protected:
    void OnTriggerEnter2D(engine::Collider& other) override {
        engine::GameObject& coin = other.gameObject();
        // The emitter is shared with the drone's attack event and may still stand there, so it is
        // moved to the coin before it emits.
        sparks_.transform().SetPosition(coin.transform().position());
        sparks_.Emit(24);
        // Switched off rather than destroyed, because DemoShowcase keeps a pointer to this object
        // and drops it again.
        coin.SetActive(false);
        SoundManager::instance()->PlaySoundCoin1();
    }

private:
    engine::ParticleBurst& sparks_;
};

// Both anchors are put on the same point, so the rectangle has a fixed size and `at` is its offset
// from that point. The title, for example, is anchored at {0.5, 1} with offset {0, -170}, which is
// 170 units below the middle of the top edge.
engine::RectTransform& Place(engine::GameObject& o, Vector2 anchor, Vector2 size, Vector2 at) {
    auto& rect = o.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return rect;
}

}  // namespace

void DemoShowcase::RegisterArt(engine::TextureLibrary& textures) {
    // One picture stands for the whole set: if the ship is there, the rest is taken to be there
    // too. Pictures added to this function are covered by the same test.
    if (textures.Find("demo/ship") != engine::kNoSprite) return;
    {
        ImagePainter p(128, 144);
        // The outlines mirror around x = 64, the middle of the 128 pixel picture: 124 and 4 both
        // lie 60 away from it, 118 and 10 both 54. The wings are painted first so that the hull
        // covers their joint.
        const Vector2 wings[] = {{64, 30}, {124, 110}, {118, 124}, {64, 104}, {10, 124}, {4, 110}};
        p.FillPolygon(wings, Color::Hex(0x1f6fd1));
        p.StrokePolyline(wings, 3.0f, Color::Hex(0x9fd4ff), true);
        const Vector2 hull[] = {{64, 4}, {82, 60}, {78, 132}, {50, 132}, {46, 60}};
        p.FillPolygon(hull, Color::Hex(0x3aa0ff));
        p.StrokePolyline(hull, 3.0f, Color::White(), true);
        p.FillEllipse({64, 58}, 9, 18, Color::Hex(0xc8f0ff));
        p.FillCircle({40, 122}, 6, Color::Hex(0xff9a3c));
        p.FillCircle({88, 122}, 6, Color::Hex(0xff9a3c));
        textures.Register("demo/ship", p.ToBitmap(), 96.0f);
    }
    {
        ImagePainter p(48, 48);
        p.FillCircle({24, 24}, 22, Color::Hex(0xb8860b));
        p.FillCircle({24, 24}, 18, Color::Hex(0xffd23f));
        p.FillRect(20, 12, 8, 24, Color::Hex(0xfff3b0));
        textures.Register("demo/coin", p.ToBitmap(), 96.0f);
    }
    {
        ImagePainter p(16, 16);
        // White fading to transparent, so the picture brings no hue of its own; the burst's
        // colours are chosen in Create.
        p.FillRadialGradient({8, 8}, 8, Color::White(), Color::White().WithAlpha(0.0f));
        textures.Register("demo/spark", p.ToBitmap(), 64.0f);
    }
    {
        ImagePainter p(96, 80);
        p.FillEllipse({48, 40}, 44, 34, Color::Hex(0x7a1fa2));
        p.FillEllipse({48, 46}, 34, 24, Color::Hex(0xb04cd8));
        // None of the objects in Create names the three drone pictures. The skeleton refers to
        // them by these strings, so renaming one here means changing the skeleton data too.
        textures.Register("demo/drone_body", p.ToBitmap(), 96.0f);
        ImagePainter w(64, 28);
        const Vector2 blade[] = {{2, 14}, {30, 2}, {62, 10}, {62, 18}, {30, 26}};
        w.FillPolygon(blade, Color::Hex(0x44e0c0).WithAlpha(0.85f));
        w.StrokePolyline(blade, 2.0f, Color::Hex(0xd0fff4), true);
        textures.Register("demo/drone_wing", w.ToBitmap(), 96.0f);
        ImagePainter e(32, 32);
        e.FillCircle({16, 16}, 14, Color::White());
        e.FillCircle({16, 18}, 8, Color::Hex(0xff3060));
        textures.Register("demo/drone_eye", e.ToBitmap(), 96.0f);
    }
    {
        // Drawn at the picture's own size, so software rendering blits it unscaled.
        // Dark at both ends so the scrolled picture wraps without a seam.
        ImagePainter p(720, 1280);
        // The two halves meet at row 640 in the same colour, 0x2b0f4c, so no line shows in the
        // middle either.
        p.FillLinearGradient(0, 0, 720, 640, Color::Hex(0x060b26), Color::Hex(0x2b0f4c));
        p.FillLinearGradient(0, 640, 720, 640, Color::Hex(0x2b0f4c), Color::Hex(0x060b26));
        // The generator starts from a constant, so the sky looks the same from one run to the
        // next.
        engine::Random stars(11);
        for (int i = 0; i < 180; ++i)
            p.FillCircle({stars.Range(0.0f, 720.0f), stars.Range(0.0f, 1280.0f)},
                         stars.Range(0.8f, 3.0f), Color::White().WithAlpha(stars.Range(0.25f, 0.9f)));
        textures.Register("demo/stars", p.ToBitmap());
    }
}

// Update and DropCoin use background_ and coinPrototype_ without a null test, so the component has
// to be made here, where both are filled in before the function returns. An engine must be
// current, since the scene, textures, tweens and skeletons are taken from it.
DemoShowcase& DemoShowcase::Create(engine::GameObject& screen, engine::Camera& camera) {
    engine::Engine& engine = engine::Engine::Current();
    engine::Scene& scene = engine.scene();
    RegisterArt(engine.renderWorld().textures());
    DemoShowcase& demo = screen.AddComponent<DemoShowcase>();
    demo.camera_ = &camera;

    engine::GameObject& bg = scene.CreateObject("stars", &screen.transform());
    demo.background_ = &bg.AddComponent<engine::ScrollingBackground>("demo/stars");
    // The gradients cover the whole picture with solid colour, so there is nothing behind it to
    // blend with.
    demo.background_->SetBlendMode(engine::BlendMode::Opaque);

    engine::GameObject& sparks = scene.CreateObject("sparks", &screen.transform());
    engine::ParticleSettings burst;
    burst.startColor = Color::Hex(0xffe27a);
    burst.endColor = Color::Hex(0xff6a00, 0.0f);
    burst.startSize = 0.3f;
    burst.minSpeed = 1.5f;
    burst.maxSpeed = 4.5f;
    // Room for ten coin bursts of 24 and one drone burst of 16 alive at once: 240 + 16 = 256.
    burst.maxParticles = 256;
    burst.sprite = "demo/spark";
    auto& particles = sparks.AddComponent<engine::ParticleBurst>(burst);
    particles.SetBlendMode(engine::BlendMode::Additive);
    // The sorting orders in this function form one stack: drone 15, coin 18, trail 19, ship 20,
    // sparks 40. A new object has to find its place among them.
    particles.SetSortingOrder(40);
    demo.sparks_ = &particles;

    engine::GameObject& ship = scene.CreateObject("ship", &screen.transform());
    ship.transform().SetPosition({0, -3.4f});
    ship.tag = "Player";
    ship.layer = engine::Physics::NameToLayer("Player");
    ship.AddComponent<engine::SpriteRenderer>("demo/ship").SetSortingOrder(20);
    auto& trail = ship.AddComponent<engine::TrailRenderer>();
    trail.SetWidth(0.45f, 0.0f);
    trail.SetTime(0.35f);
    trail.SetColorGradient({Color(0.4f, 0.8f, 1.0f, 0.7f), Color(0.4f, 0.8f, 1.0f, 0.0f)});
    trail.SetBlendMode(engine::BlendMode::Additive);
    trail.SetSortingOrder(19);
    // Ship and coin are both triggers, so a contact is reported to CoinCatcher without either
    // pushing the other.
    ship.AddComponent<engine::CircleCollider2D>(0.6f).isTrigger = true;
    ship.AddComponent<CoinCatcher>(particles);
    // MoveX touches x alone, so the ship keeps the height of -3.4 set above while it swings.
    engine.tweens().MoveX(ship.transform(), 1.8f, 1.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine);
    engine.tweens().MoveX(ship.transform(), -1.8f, 0.0f);

    engine::GameObject& drone = scene.CreateObject("drone", &screen.transform());
    drone.transform().SetPosition({0, 2.6f});
    drone.transform().SetLocalScale({1.6f, 1.6f, 1});
    auto& skeleton = drone.AddComponent<engine::SkeletonAnimation>(
        engine.skeletons().library().Get("skeletons/demo_drone"));
    drone.AddComponent<engine::SkeletonRenderer>().SetSortingOrder(15);
    skeleton.state().SetAnimation(0, "idle", true);
    // The listener holds references to the drone and the emitter, so both must outlive the
    // animation state. Events with other names are ignored, and the position is read when the
    // event fires, not when the listener is added.
    skeleton.state().AddEventListener([&drone, &particles](engine::TrackEntry, const engine::SkeletonEvent& e) {
        if (e.name != "EVENT_ATTACK1") return;
        particles.transform().SetPosition(drone.transform().position());
        particles.Emit(16);
    });

    // Coins wait inactive until dropped.
    engine::GameObject& coin = scene.CreateObject("coin", &screen.transform());
    coin.SetActive(false);
    coin.layer = engine::Physics::NameToLayer("Item");
    coin.AddComponent<engine::SpriteRenderer>("demo/coin").SetSortingOrder(18);
    coin.AddComponent<engine::CircleCollider2D>(0.25f).isTrigger = true;
    coin.AddComponent<engine::Rigidbody2D>().SetGravityScale(0.35f);
    // Despite the field's name no copies are made: DropCoin moves and switches on this very
    // object.
    demo.coinPrototype_ = &coin;

    engine::GameObject& ui = scene.CreateObject("home", &screen.transform());
    ui.AddComponent<engine::Canvas>();
    ui.AddComponent<engine::EventSystem>();
    engine::GameObject& title = scene.CreateObject("title", &ui.transform());
    Place(title, {0.5f, 1}, {680, 140}, {0, -170});
    auto& titleText = title.AddComponent<engine::Text>();
    titleText.SetText("<color=#ffd23f>WING</color><b>STORM</b>");
    titleText.SetFontSize(104);
    titleText.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    titleText.SetOutline(Color::Hex(0x2b0f4c), 5.0f);
    engine::GameObject& tagline = scene.CreateObject("tagline", &ui.transform());
    Place(tagline, {0.5f, 1}, {680, 60}, {0, -260});
    auto& taglineText = tagline.AddComponent<engine::Text>();
    taglineText.SetText("<i>drag to fly</i> - <color=#7fe7ff>tap PLAY</color>");
    taglineText.SetFontSize(36);
    taglineText.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);

    engine::GameObject& play = scene.CreateObject("play", &ui.transform());
    Place(play, {0.5f, 0}, {340, 120}, {0, 150});
    {
        // The dark shape reaches down to 120 and the orange one over it only to 110, which leaves
        // a 10 pixel lip along the bottom of the button.
        ImagePainter p(340, 120);
        p.FillRoundedRect(0, 6, 340, 114, 40, Color::Hex(0xa33c00));
        p.FillRoundedRect(0, 0, 340, 110, 40, Color::Hex(0xff7a18));
        p.FillRoundedRect(14, 10, 312, 40, 20, Color::Hex(0xffb066));
        engine::Bitmap art = p.ToBitmap();
        // This picture goes into the canvas's own texture store, not the render world's that
        // RegisterArt fills. The pixels are moved out, so `art` is spent after this call.
        ui.GetComponent<engine::Canvas>()->textures().Register("demo/button", art.width, art.height,
                                                                 std::move(art.rgba));
    }
    play.AddComponent<engine::Image>().SetSprite("demo/button");
    // Until the level-select screen exists, PLAY flies the level the progress store has
    // selected (the next one after each win) with the chosen ship.
    play.AddComponent<engine::Button>().AddListener([] {
        SoundManager::instance()->PlayAudioButton();
        SelectLevelData* store = SelectLevelData::Instance;
        // Read at each tap, so progress made since the screen was built counts. With no store, or
        // one whose root is not loaded, the level is 1, and a stored 0 is raised to 1 as well.
        const int level = store && store->root ? std::max(1, store->root->CurrentLevel) : 1;
        StartLevel(ModeGame::Classic, level, SelectLevelManager::typeCharacter);
    });
    engine::GameObject& label = scene.CreateObject("label", &play.transform());
    auto& labelText = label.AddComponent<engine::Text>();
    labelText.SetText("<b>PLAY</b>");
    labelText.SetFontSize(56);
    labelText.SetOutline(Color::Hex(0xa33c00), 3.0f);
    labelText.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    return demo;
}

void DemoShowcase::Start() { coinTimer_ = 0.2f; }

// Both the scroll and the countdown are scaled by the frame time, so their pace does not depend on
// the frame rate.
void DemoShowcase::Update() {
    float dt = engine().time().deltaTime();
    background_->SetOffset({0, background_->offset().y + dt * 0.03f});
    coinTimer_ -= dt;
    if (coinTimer_ <= 0.0f) {
        // The timer is set anew rather than increased by 1.2, so a long frame drops one coin and
        // not several to catch up.
        coinTimer_ = 1.2f;
        DropCoin();
    }
}

// The sine spreads the drops over x from -2 to 2 without a random generator: indices 0, 1, 2 and 3
// give about 0, 1.98, -0.51 and -1.85. The sequence is therefore the same for each new showcase.
void DemoShowcase::DropCoin() {
    // A coin that fell past the ship is used again.
    coinPrototype_->transform().SetPosition({std::sin(static_cast<float>(coinIndex_++) * 1.7f) * 2.0f, 7.6f, 0});
    coinPrototype_->SetActive(true);
}

}  // namespace app

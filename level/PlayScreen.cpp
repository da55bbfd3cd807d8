/*
 * Assembles the play screen in code: the world objects (background, ship, spawner, level director,
 * boss explosion) and a HUD canvas with readouts, boss warning and panels. Each Make function
 * builds one hidden piece, wires its buttons to the component it adds and returns that component;
 * Build then stores the results in the GamePlayManager, the LoadMap or the EnemyManager. The order
 * matters where one piece needs another: the ship comes before the super and bonus HUD, and the
 * defeat panel before the continue offer that links to it.
 */
#include "level/PlayScreen.h"

#include "bosses/BossLook.h"
#include "bosses/BossWarning.h"
#include "bosses/HealthBar.h"
#include "core/GameManager.h"
#include "enemies/EnemyArt.h"
#include "enemies/EnemyBulletArt.h"
#include "engine/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level/Coin.h"
#include "level/EnemyManager.h"
#include "level/GamePlayManager.h"
#include "level/Item.h"
#include "level/LoadMap.h"
#include "level/MoveBackground.h"
#include "level/Score.h"
#include "player/BonusTemplates.h"
#include "player/PetTemplates.h"
#include "player/PlayerController.h"
#include "player/ShipTemplate.h"
#include "player/SuperTemplates.h"
#include "ui/EffectComplete.h"
#include "ui/MenuArt.h"
#include "ui/PanelArt.h"
#include "ui/SharedPictures.h"
#include "ui/PanelComplete.h"
#include "ui/PanelDeafeated.h"
#include "ui/PanelMoreLive.h"
#include "ui/PanelLevelError.h"
#include "ui/PanelPause.h"
#include "ui/online/PvPOverlay.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr int kHudSortingOrder = 10;
constexpr int kBossBurstParticles = 90;

// Creates an empty bold readout; the caller keeps the reference and the text is filled in during
// play. The anchor is a fraction of the parent, so {0, 1} is its top left corner and a negative y
// in `at` moves down from there.
engine::Text& HudText(GameObject& parent, const char* name, Vector2 anchor, Vector2 at,
                      engine::HorizontalAlign align) {
    engine::Text& text = PanelArt::Label(parent, name, "", 38, anchor, {300, 60}, at);
    text.SetAlignment(align, engine::VerticalAlign::Middle);
    text.SetFontStyle(engine::FontStyle::Bold);
    return text;
}

// Builds the banner that LoadMap::WaveRoutine shows before a boss spawns and hides 4 seconds
// later.
BossWarning& MakeWarning(GameObject& canvas) {
    engine::Scene& scene = canvas.scene();
    GameObject& root = scene.CreateObject("warning", &canvas.transform());
    PanelArt::Place(root, {0.5f, 0.5f}, {720, 300}, {0, 120});
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // The banner lies over the field during play, so it must let touches through.
    group.SetBlocksRaycasts(false);
    auto stripe = [&](const char* name, float y) {
        GameObject& o = scene.CreateObject(name, &root.transform());
        PanelArt::Place(o, {0.5f, 0.5f}, {720, 48}, {0, y});
        auto& image = o.AddComponent<engine::Image>();
        image.SetSprite(PanelArt::kWarningStripes);
        // A UV width of 3 spreads three repeats of the picture over the 720 units, 240 units each.
        image.SetUvRect({0, 0, 3, 1});
        image.SetRaycastTarget(false);
        return &image;
    };
    auto& warning = root.AddComponent<BossWarning>();
    warning.canvasGroup = &group;
    warning.imgWarning1 = stripe("stripe1", 120);
    warning.imgWarning2 = stripe("stripe2", -120);
    GameObject& band = scene.CreateObject("band", &root.transform());
    // The band reaches 95 units above and below the centre, and the stripes span 96 to 144, so
    // they frame it without overlapping and stay inside the root's 150.
    PanelArt::Place(band, {0.5f, 0.5f}, {720, 190}, {0, 0});
    band.AddComponent<engine::Image>(Color::Hex(0x3a0006, 0.75f)).SetRaycastTarget(false);
    GameObject& sign = scene.CreateObject("sign", &root.transform());
    PanelArt::Place(sign, {0.5f, 0.5f}, {160, 140}, {-230, 0});
    warning.imgWarning = &sign.AddComponent<engine::Image>();
    warning.imgWarning->SetSprite(PanelArt::kWarningSign);
    warning.imgWarning->SetRaycastTarget(false);
    engine::Text& text = PanelArt::Label(root, "text", "<b>WARNING</b>", 96, {0.5f, 0.5f},
                                         {460, 140}, {80, 10}, Color::Hex(0xff3b3b));
    text.SetOutline(Color::Hex(0x2a0000), 5.0f);
    PanelArt::Label(root, "subtitle", "<i>a huge enemy is approaching</i>", 30, {0.5f, 0.5f},
                    {460, 40}, {80, -60}, Color::Hex(0xffd0a0));
    root.SetActive(false);
    return warning;
}

// Builds the boss health bar, hidden until a boss needs it. The HealthBar component works on the
// inner fill image, not on the dark frame around it.
HealthBar& MakeBossBar(GameObject& bar) {
    engine::Scene& scene = bar.scene();
    GameObject& root = scene.CreateObject("bossbar", &bar.transform());
    PanelArt::Place(root, {0.5f, 1}, {520, 34}, {0, -200});
    root.AddComponent<engine::Image>(Color::Hex(0x140a2e, 0.85f)).SetRaycastTarget(false);
    GameObject& fill = scene.CreateObject("fill", &root.transform());
    // At 508 by 22 inside 520 by 34, the fill leaves a 6 unit border on each side.
    PanelArt::Place(fill, {0.5f, 0.5f}, {508, 22}, {0, 0});
    auto& image = fill.AddComponent<engine::Image>(Color::White());
    // A horizontally filled image can be cut to a fraction of its width without resizing the
    // object, so the border stays even as health drops.
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Horizontal);
    image.SetRaycastTarget(false);
    PanelArt::Label(root, "label", "<b>BOSS</b>", 26, {0, 0.5f}, {90, 34}, {-50, 0}, Color::Hex(0xff5a5a));
    auto& health = root.AddComponent<HealthBar>();
    health.imgHealth = &image;
    root.SetActive(false);
    return health;
}

PanelPause& MakePause(engine::Canvas& canvas, GameObject& root) {
    GameObject& panel = root.scene().CreateObject("paused", &root.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {600, 700}, "PAUSED");
    auto& pause = panel.AddComponent<PanelPause>();
    // The state is what ChangePanel looks a panel up by, so it must match the state the game asks
    // for.
    pause._state = StateGamePlay::PAUSE;
    // Builds a caption with a switch beside it and returns the button. No listener is added here;
    // the panel receives both buttons through btnSound and btnMusic. The switch starts with the
    // "on" picture whatever the saved setting is.
    auto switchRow = [&](const char* name, const char* caption, float y) {
        PanelArt::Label(card, std::string(name) + "_label", caption, 44, {0.5f, 1.0f}, {260, 80},
                        {-120, y});
        GameObject& o = root.scene().CreateObject(name, &card.transform());
        PanelArt::Place(o, {0.5f, 1.0f}, {184, 88}, {140, y});
        o.AddComponent<engine::Image>().SetSprite(PanelArt::kSwitchOn);
        return &o.AddComponent<engine::Button>();
    };
    pause.btnSound = switchRow("sound", "Sound", -210);
    pause.btnMusic = switchRow("music", "Music", -310);
    // The listeners capture a reference to the component, which belongs to the scene and not to
    // this function, so they stay valid after it returns. The same holds for the other panels
    // below.
    PanelArt::TextButton(card, "resume", "RESUME", PanelArt::ButtonColor::Green, {0.5f, 0.0f},
                         {0, 250})
        .AddListener([&pause] { pause.OnClickResume(); });
    PanelArt::TextButton(card, "home", "HOME", PanelArt::ButtonColor::Orange, {0.5f, 0.0f},
                         {0, 110})
        .AddListener([&pause] { pause.OnClickHome(&pause); });
    panel.SetActive(false);
    return pause;
}

// Adds a picture that ignores touches, so decoration cannot take a press meant for a button.
engine::Image& Picture(GameObject& parent, const std::string& name, const char* sprite, Vector2 anchor,
                      Vector2 size, Vector2 at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    PanelArt::Place(o, anchor, size, at);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

PanelComplete& MakeComplete(engine::Canvas& canvas, GameObject& root) {
    engine::Scene& scene = root.scene();
    GameObject& panel = scene.CreateObject("complete", &root.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {660, 1180}, "LEVEL COMPLETE");
    auto& complete = panel.AddComponent<PanelComplete>();
    complete._state = StateGamePlay::COMPLETE;
    // Both lists are ordered pairs: index 0 is the closed box or the failed mark, index 1 the open
    // box or the met mark. Swapping the entries would swap their meaning.
    complete.spritesBoxs = {PanelArt::kBoxClosed, PanelArt::kBoxOpen};
    complete.spriteStars = {PanelArt::kMarkFailed, PanelArt::kMarkMet};

    auto& effect = card.AddComponent<EffectComplete>();
    complete.effectComplete = &effect;
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -170, 0 and 170, with the middle one 20 units higher than its
        // neighbours.
        const float x = (static_cast<float>(i) - 1.0f) * 170.0f;
        const float y = i == 1 ? -215.0f : -235.0f;
        // The empty slot is a separate picture that stays visible while its star is hidden. The
        // star is 10 units larger, so it covers the slot once shown.
        Picture(card, "slot" + std::to_string(i), PanelArt::kStarEmpty, {0.5f, 1}, {150, 150}, {x, y});
        effect.starFX[static_cast<size_t>(i)] =
            &Picture(card, "star" + std::to_string(i), PanelArt::kStar, {0.5f, 1}, {160, 160}, {x, y})
                 .gameObject();
        effect.starFX[static_cast<size_t>(i)]->SetActive(false);
    }

    complete.txtStars = &PanelArt::Label(card, "summary", "", 36, {0.5f, 1}, {420, 170}, {-40, -420});
    complete.txtStars->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    complete.txtStars->SetLineSpacing(1.25f);
    // The marks sit at y -377, -420 and -463. The middle one is level with the summary label,
    // which is centred vertically, so each mark lines up with one line of a three-line summary.
    // Changing that label's font size, line spacing or position means moving the marks too.
    for (int i = 0; i < 3; ++i)
        complete.stars[static_cast<size_t>(i)] = &Picture(card, "mark" + std::to_string(i), PanelArt::kMarkMet,
                                                          {0.5f, 1}, {48, 48},
                                                          {220, -377.0f - static_cast<float>(i) * 43.0f});

    complete.txtScore = &PanelArt::Label(card, "score", "SCORE: 0", 44, {0.5f, 1}, {560, 60}, {0, -560},
                                         Color::Hex(0xffffff));
    complete.txtCoin = &PanelArt::Label(card, "coin", "COIN: 0", 44, {0.5f, 1}, {560, 60}, {0, -620},
                                        Color::Hex(0xffd23f));
    complete.txtPickBox = &PanelArt::Label(card, "pick", "<i>Pick a reward box</i>", 30, {0.5f, 1},
                                           {560, 40}, {0, -680}, Color::Hex(0xc8b8ff));

    // The glow starts at the middle box's position and stays hidden until a box is opened.
    GameObject& glow = scene.CreateObject("openbox", &card.transform());
    PanelArt::Place(glow, {0.5f, 1}, {200, 200}, {0, -770});
    glow.AddComponent<engine::Image>().SetSprite(PanelArt::kGlow);
    glow.GetComponent<engine::Image>()->SetRaycastTarget(false);
    complete.openBox = &glow;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = scene.CreateObject("box" + std::to_string(i), &card.transform());
        // The boxes stand at x -180, 0 and 180; at 140 wide they leave gaps of 40.
        PanelArt::Place(o, {0.5f, 1}, {140, 130}, {(static_cast<float>(i) - 1.0f) * 180.0f, -770});
        auto& image = o.AddComponent<engine::Image>();
        image.SetSprite(PanelArt::kBoxClosed);
        complete.boxs.push_back(&image);
        // `image` is a fresh reference on each pass, so every listener hands OpenBox its own box
        // and not the last one made.
        o.AddComponent<engine::Button>().AddListener([&complete, &image] { complete.OpenBox(&image); });
    }
    glow.SetActive(false);
    complete.txtValue = &PanelArt::Label(card, "reward", "", 30, {0.5f, 1}, {300, 50}, {0, -865},
                                         Color::Hex(0xfff0a0));
    complete.txtValue->gameObject().SetActive(false);

    // After a win the way on is NEXT: the level-select screen with the level just opened selected,
    // one press on FIGHT from flying it (and a chance to change ships first).
    PanelArt::TextButton(card, "next", "NEXT", PanelArt::ButtonColor::Green, {0.5f, 0}, {0, 235})
        .AddListener([&complete] { complete.OnClickLevel(&complete); });
    // HOME and REPLAY share a row, 145 units either side of the centre, and both pass the extra
    // flag that the buttons with a row to themselves leave out.
    PanelArt::TextButton(card, "home", "HOME", PanelArt::ButtonColor::Orange, {0.5f, 0}, {-145, 100}, true)
        .AddListener([&complete] { complete.OnClickHome(&complete); });
    PanelArt::TextButton(card, "restart", "REPLAY", PanelArt::ButtonColor::Blue, {0.5f, 0}, {145, 100}, true)
        .AddListener([&complete] { complete.OnClickRestart(&complete); });
    panel.SetActive(false);
    return complete;
}

// Builds the defeat panel. Its panelMoreLive link is not set here: MakeMoreLive fills it in, so
// that must run before CONTINUE can be pressed.
PanelDeafeated& MakeDefeat(engine::Canvas& canvas, GameObject& root) {
    GameObject& panel = root.scene().CreateObject("defeat", &root.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {620, 840}, "DEFEATED");
    auto& defeat = panel.AddComponent<PanelDeafeated>();
    // Managed like the other result panels, but ChangePanel is never asked for this state: only
    // the continue offer opens it.
    defeat._state = StateGamePlay::PLAY;
    PanelArt::Label(card, "explain", "Your ship was shot down.", 38, {0.5f, 1}, {560, 60}, {0, -170});
    defeat.txtScore = &PanelArt::Label(card, "score", "", 44, {0.5f, 1}, {560, 56}, {0, -235});
    defeat.txtBest = &PanelArt::Label(card, "best", "", 34, {0.5f, 1}, {560, 48}, {0, -285},
                                      Color::Hex(0xc8b8ff));
    defeat.txtCoin = &PanelArt::Label(card, "coin", "", 44, {0.5f, 1}, {560, 56}, {0, -335},
                                      Color::Hex(0xffd23f));
    // CONTINUE and HOME are also stored on the panel, which lets it change them later; REPLAY
    // needs only its listener.
    defeat.btnContinue =
        &PanelArt::TextButton(card, "continue", "CONTINUE", PanelArt::ButtonColor::Green, {0.5f, 0}, {0, 400});
    defeat.btnContinue->AddListener([&defeat] { defeat.OnClickMoreLive(); });
    PanelArt::TextButton(card, "restart", "REPLAY", PanelArt::ButtonColor::Blue, {0.5f, 0}, {0, 260})
        .AddListener([&defeat] { defeat.OnClickRestart(&defeat); });
    defeat.btnHome = &PanelArt::TextButton(card, "home", "HOME", PanelArt::ButtonColor::Orange,
                                           {0.5f, 0}, {0, 120});
    defeat.btnHome->AddListener([&defeat] { defeat.OnClickHome(&defeat); });
    panel.SetActive(false);
    return defeat;
}

// Builds the continue offer and links it with the defeat panel in both directions, which is why
// the defeat panel must exist first. Unlike the other panels put in panelsGamePlay, this one is
// given no _state here and keeps whatever its class sets.
PanelMoreLive& MakeMoreLive(engine::Canvas& canvas, GameObject& root, PanelDeafeated& defeat) {
    engine::Scene& scene = root.scene();
    GameObject& panel = scene.CreateObject("continue", &root.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {620, 860}, "CONTINUE?");
    auto& offer = panel.AddComponent<PanelMoreLive>();
    offer.panelDeafeated = &defeat;
    defeat.panelMoreLive = &offer;
    GameObject& ring = scene.CreateObject("ring", &card.transform());
    PanelArt::Place(ring, {0.5f, 1}, {200, 200}, {0, -265});
    ring.AddComponent<engine::Image>().SetSprite(PanelArt::kGlow);
    ring.GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The "6" is only the starting text; the offer gets the label through txtTime to count down
    // with. It shares its centre with the ring behind it.
    offer.txtTime = &PanelArt::Label(card, "time", "6", 120, {0.5f, 1}, {200, 160}, {0, -265},
                                     Color::Hex(0xffd23f));
    offer.txtTime->SetOutline(Color::Hex(0x2b0f4c), 6.0f);
    PanelArt::Label(card, "explain", "Revive where you fell", 34, {0.5f, 1}, {560, 50}, {0, -395});
    offer.btnShowVideo = &PanelArt::TextButton(card, "video", "WATCH VIDEO", PanelArt::ButtonColor::Green,
                                               {0.5f, 0}, {0, 370});
    offer.btnShowVideo->AddListener([&offer] { offer.OnClickWatchVideo(); });
    PanelArt::TextButton(card, "coins", "USE COINS", PanelArt::ButtonColor::Blue, {0.5f, 0}, {0, 240})
        .AddListener([&offer] { offer.OnClickUseCoin(nullptr); });
    PanelArt::TextButton(card, "skip", "NO THANKS", PanelArt::ButtonColor::Red, {0.5f, 0}, {0, 120})
        .AddListener([&offer] { offer.OnClickSkip(); });
    panel.SetActive(false);
    return offer;
}

// Builds the notice for a level that would not load. It stays out of panelsGamePlay, because
// LoadMap's LevelFailed callback opens it directly.
PanelLevelError& MakeLevelError(engine::Canvas& canvas, GameObject& root) {
    GameObject& panel = root.scene().CreateObject("levelerror", &root.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {640, 760}, "OOPS!");
    auto& error = panel.AddComponent<PanelLevelError>();
    PanelArt::Label(card, "explain", "This level could not be loaded.\nYour progress is safe.", 36,
                    {0.5f, 1.0f}, {560, 120}, {0, -200});
    error.txtMessage = &PanelArt::Label(card, "message", "", 26, {0.5f, 1.0f}, {560, 250},
                                        {0, -400}, Color::Hex(0xffb0a0));
    // One message can list every fault of a level, so it has to wrap within the box.
    error.txtMessage->SetWrap(true);
    // The message quotes names from level data; with rich text off, any angle brackets in it
    // appear as written and are not read as tags like the <b> used in other labels.
    error.txtMessage->SetRichText(false);
    // Back to where the level was chosen, so the player can pick another.
    PanelArt::TextButton(card, "back", "BACK", PanelArt::ButtonColor::Orange, {0.5f, 0.0f}, {0, 110})
        .AddListener([&error] { error.OnClickLevel(&error); });
    panel.SetActive(false);
    return error;
}

}  // namespace

// Builds everything under `screen` and returns its manager. The pointers stored along the way
// refer to components owned by the scene, so they are valid only as long as this screen's objects
// exist.
GamePlayManager& PlayScreen::Build(GameObject& screen) {
    engine::Scene& scene = screen.scene();
    engine::TextureLibrary& textures = engine::Engine::Current().renderWorld().textures();
    // Art is registered before the templates and objects that refer to it by name are made.
    Item::RegisterArt(textures);
    Coin::RegisterArt(textures);
    WorldText::RegisterArt(textures);
    EnemyArt::Register(textures);
    EnemyBulletArt::Register(textures);
    BossLook::RegisterArt(textures);
    auto& play = screen.AddComponent<GamePlayManager>();
    play._stageScene = StateScene::GAMEPLAY;
    play.itemTemplate = Item::Template();
    play.coinTemplate = Coin::Template();
    play.scoreTemplate = Score::Template();
    play.bulletPet2Template = PetTemplates::IceEffect();

    play.background =
        scene.Instantiate(MoveBackground::Template(), &screen.transform()).GetComponent<MoveBackground>();
    // The reference is kept because the HUD code further down attaches the super and bonus
    // displays to this ship.
    auto& ship = *scene.Instantiate(ShipTemplate::Ship(), &screen.transform()).GetComponent<PlayerController>();

    // LoadMap finds the spawner through EnemyManager::instance() and not through a link made here,
    // so a play screen needs this object even though only the boss bar is attached to it below.
    auto& spawner = scene.CreateObject("EnemyManager", &screen.transform()).AddComponent<EnemyManager>();
    GameObject& director = scene.CreateObject("LoadMap", &screen.transform());
    play.loadMap = &director.AddComponent<LoadMap>();
    GameObject& bossBurst = scene.CreateObject("boss explosion", &screen.transform());
    engine::ParticleSettings look;
    // The burst fires when its object is enabled, so LoadMap::EffectBossDie triggers it just by
    // activating the object. It therefore has to rest inactive between boss deaths.
    look.emitOnEnable = kBossBurstParticles;
    look.startColor = Color::Hex(0xfff0b0);
    look.endColor = Color::Hex(0xff4010, 0.0f);
    look.startSize = 0.9f;
    look.minSpeed = 2.0f;
    look.maxSpeed = 9.0f;
    look.minLifetime = 0.6f;
    // The longest particle life, 1.6 seconds, must stay below LoadMap::kBossEffectSeconds (2.0),
    // or the object would be switched off while particles are still visible.
    look.maxLifetime = 1.6f;
    look.drag = 1.5f;
    // The cap leaves room for the 90 particles of one burst.
    look.maxParticles = 256;
    bossBurst.AddComponent<engine::ParticleBurst>(look);
    bossBurst.SetActive(false);
    play.loadMap->effBossDie = &bossBurst;

    GameObject& hud = scene.CreateObject("hud", &screen.transform());
    auto& canvas = hud.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kHudSortingOrder);
    SharedPictures::Use(canvas);
    MenuArt::RegisterIcons(canvas.textures());

    // The bar holds what belongs to normal play. The boss warning and the panels are attached to
    // the HUD root instead, so they do not depend on the bar being active.
    GameObject& bar = PanelArt::FullScreen(hud, "play");
    play.txtLevel = &HudText(bar, "level", {0, 1}, {180, -50}, engine::HorizontalAlign::Left);
    play.txtScore = &HudText(bar, "score", {0, 1}, {180, -100}, engine::HorizontalAlign::Left);
    GameObject& coinIcon = scene.CreateObject("coin_icon", &bar.transform());
    PanelArt::Place(coinIcon, {1, 1}, {48, 48}, {-260, -50});
    coinIcon.AddComponent<engine::Image>().SetSprite(PanelArt::kCoinIcon);
    play.txtCoin = &HudText(bar, "coin", {1, 1}, {-80, -50}, engine::HorizontalAlign::Left);
    play.txtCoin->SetColor(Color::Hex(0xffd23f));
    GameObject& pause = scene.CreateObject("pause", &bar.transform());
    PanelArt::Place(pause, {1, 1}, {96, 96}, {-60, -130});
    pause.AddComponent<engine::Image>().SetSprite(PanelArt::kPauseIcon);
    pause.AddComponent<engine::Button>().AddListener([&play] { play.OnClickPause(); });

    ship._bulletSpecial = &SuperTemplates::Build(canvas, bar, screen, &ship.transform());
    // The bonus component is dereferenced here, so the ship template must have set it by the time
    // the ship is instantiated.
    BonusTemplates::BuildHud(canvas, bar, *ship._playerAttackBulletBonus);

    // The bar goes to the spawner because EnemyManager::SpawnBoss creates the boss whose health it
    // shows.
    spawner.bossHealthBar = &MakeBossBar(bar);
    play.goPvP = &PvPOverlay::Build(bar).gameObject();
    play.loadMap->bossWarning = &MakeWarning(hud);
    play.panelsGamePlay.push_back(&MakePause(canvas, hud));
    play.panelsGamePlay.push_back(&MakeComplete(canvas, hud));
    // The defeat panel is kept in a local because the offer needs it, and the offer enters the
    // list before it.
    PanelDeafeated& defeat = MakeDefeat(canvas, hud);
    play.panelsGamePlay.push_back(&MakeMoreLive(canvas, hud, defeat));
    play.panelsGamePlay.push_back(&defeat);
    PanelLevelError& error = MakeLevelError(canvas, hud);
    // This must be in place before LoadMap::Init runs; with the callback empty, a failed load is
    // only logged and the player sees an empty field.
    play.loadMap->LevelFailed = [&error](const std::string& message) { error.Show(message); };
    return play;
}

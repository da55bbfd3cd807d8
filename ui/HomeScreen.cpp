/*
 * Assembles the home screen in code: one canvas holding the sky, coin pill, score tiles, buttons,
 * title and three pop-ups. Build makes the HomeManager first, and the helpers then create widgets
 * and store pointers to them in it, so its later text updates and back key handling have something
 * to act on. Creation order is drawing order within a parent, which decides what covers what.
 * Click handlers capture references to the panel components, so those components must live as long
 * as the buttons do.
 */
#include "ui/HomeScreen.h"

#include "core/Enums.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/EffectHome.h"
#include "ui/HomeManager.h"
#include "ui/MenuArt.h"
#include "ui/PanelArt.h"
#include "ui/SharedPictures.h"
#include "ui/PanelMore.h"
#include "ui/PanelQuit.h"
#include "ui/PanelSetting.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr int kMenuSortingOrder = 10;
const Color kGold = Color::Hex(0xffd23f);
const Color kLilac = Color::Hex(0xc8b8ff);

engine::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 size, Vector2 at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    PanelArt::Place(o, anchor, size, at);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    // These pictures are decoration, so they let clicks pass to whatever lies beneath them.
    image.SetRaycastTarget(false);
    return image;
}

// The saved coin total in a pill, top right.
engine::Text& CoinPill(GameObject& root) {
    engine::Image& pill = Picture(root, "coins", MenuArt::kPill, {1, 1}, {250, 72}, {-150, -80});
    Picture(pill.gameObject(), "icon", PanelArt::kCoinIcon, {0, 0.5f}, {56, 56}, {40, 2});
    engine::Text& value = PanelArt::Label(pill.gameObject(), "value", "0", 40, {0.5f, 0.5f}, {160, 60}, {25, 2}, kGold);
    value.SetFontStyle(engine::FontStyle::Bold);
    return value;
}

void Title(HomeManager& home, GameObject& root) {
    engine::Scene& scene = root.scene();
    GameObject& title = scene.CreateObject("title", &root.transform());
    PanelArt::Place(title, {0.5f, 1}, {640, 340}, {0, -330});
    Picture(title, "logo", MenuArt::kLogo, {0.5f, 0.5f}, {640, 340}, {0, 0});
    auto& effect = title.AddComponent<EffectHome>();
    effect.trnTitle = &title.transform();
    // The group spans the logo and both rotors, so one opacity value fades them together.
    effect.titleGroup = &title.AddComponent<engine::CanvasGroup>();
    // The title starts at fifteen times its size on top of the buttons, and would swallow their
    // clicks if it caught raycasts.
    effect.titleGroup->SetBlocksRaycasts(false);
    // The rotors are children of the title and so inherit its scale; they sit mirrored at 262
    // units either side of its middle.
    effect.eyeLeft = &Picture(title, "rotorLeft", MenuArt::kRotor, {0.5f, 0.5f}, {120, 120}, {-262, 92}).transform();
    effect.eyeRight = &Picture(title, "rotorRight", MenuArt::kRotor, {0.5f, 0.5f}, {120, 120}, {262, 92}).transform();
    home.effectHome = &effect;
}

void Scores(HomeManager& home, GameObject& root) {
    // Two tiles 320 wide placed 340 apart, at -170 and 170, leave a gap of 20 between them.
    engine::Image& classic = Picture(root, "classicTile", MenuArt::kTile, {0.5f, 1}, {320, 190}, {-170, -650});
    PanelArt::Label(classic.gameObject(), "title", "<b>CLASSIC</b>", 34, {0.5f, 1}, {300, 44}, {0, -34}, kGold);
    // The score texts are created empty; HomeManager::Init fills them from the saved data.
    home.txtHiScoreChallenge =
        &PanelArt::Label(classic.gameObject(), "hiscore", "", 32, {0.5f, 0}, {150, 100}, {-72, 62});
    home.txtCurrentMapChallenge =
        &PanelArt::Label(classic.gameObject(), "current", "", 32, {0.5f, 0}, {150, 100}, {72, 62});
    engine::Image& endless = Picture(root, "endlessTile", MenuArt::kTile, {0.5f, 1}, {320, 190}, {170, -650});
    PanelArt::Label(endless.gameObject(), "title", "<b>ENDLESS</b>", 34, {0.5f, 1}, {300, 44}, {0, -34}, kGold);
    home.txtHiScoreInfinity =
        &PanelArt::Label(endless.gameObject(), "hiscore", "", 34, {0.5f, 0}, {290, 100}, {0, 62});
    for (engine::Text* t : {home.txtHiScoreChallenge, home.txtCurrentMapChallenge, home.txtHiScoreInfinity})
        t->SetLineSpacing(1.1f);
}

PanelSetting& Settings(engine::Canvas& canvas, GameObject& parent) {
    engine::Scene& scene = parent.scene();
    GameObject& panel = scene.CreateObject("settings", &parent.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {560, 600}, "SETTINGS");
    // Building adds the component before its switches are set: its creation hook runs when the
    // panel is first shown, so the buttons are in place by then.
    panel.SetActive(false);
    auto& settings = panel.AddComponent<PanelSetting>();
    // Puts a caption and its switch at the same height y and returns the button's address for the
    // panel to keep. The name doubles as the prefix of the label's object name.
    auto row = [&](const char* name, const char* caption, float y) {
        PanelArt::Label(card, std::string(name) + "_label", caption, 46, {0.5f, 1}, {260, 80}, {-90, y});
        return &PanelArt::IconButton(card, name, "ui/sound_on", {0.5f, 1}, {140, y});
    };
    settings.btnSound = row("sound", "Sound", -210);
    settings.btnMusic = row("music", "Music", -340);
    // Capturing the reference binds the handler to the component itself rather than to a local, so
    // it stays valid after this function returns.
    PanelArt::TextButton(card, "close", "CLOSE", PanelArt::ButtonColor::Green, {0.5f, 0}, {0, 110})
        .AddListener([&settings] { settings.OnClickClose(); });
    return settings;
}

PanelMore& More(engine::Canvas& canvas, GameObject& parent) {
    engine::Scene& scene = parent.scene();
    GameObject& panel = scene.CreateObject("more", &parent.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {620, 800}, "MORE GAMES");
    // Hidden before the component is added, for the same reason as in Settings.
    panel.SetActive(false);
    auto& more = panel.AddComponent<PanelMore>();
    const auto& games = MenuArt::OtherGames();
    for (size_t i = 0; i < games.size(); ++i) {
        // Fills a grid of two by two: index 0 goes to (-135, -260), 1 to (135, -260), 2 to (-135,
        // -500) and 3 to (135, -500). Index 4 would land on the place of index 2, so a longer list
        // needs another row here.
        const float x = i % 2 == 0 ? -135.0f : 135.0f, y = i < 2 ? -260.0f : -500.0f;
        GameObject& o = scene.CreateObject("game" + std::to_string(i + 1), &card.transform());
        PanelArt::Place(o, {0.5f, 1}, {160, 160}, {x, y});
        auto& icon = o.AddComponent<engine::Image>();
        // The game's id doubles as its sprite name, and the click passes on the image that carries
        // it.
        icon.SetSprite(games[i].id);
        o.AddComponent<engine::Button>().AddListener([&more, &icon] { more.OnClickMore(icon); });
        // The caption hangs from the card, not from the icon, so its place repeats the icon's x
        // and goes 112 below its y.
        PanelArt::Label(card, "title" + std::to_string(i + 1), games[i].title, 30, {0.5f, 1}, {250, 40},
                        {x, y - 112}, kLilac);
    }
    PanelArt::TextButton(card, "close", "CLOSE", PanelArt::ButtonColor::Green, {0.5f, 0}, {0, 100})
        .AddListener([&more] { more.OnClickClose(); });
    return more;
}

PanelQuit& Quit(engine::Canvas& canvas, GameObject& parent) {
    GameObject& panel = parent.scene().CreateObject("quit", &parent.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {600, 480}, "QUIT?");
    // As with the other pop-ups, the panel is switched off before its component is added.
    panel.SetActive(false);
    auto& quit = panel.AddComponent<PanelQuit>();
    PanelArt::Label(card, "explain", "Leave Wingstorm?\nYour progress is saved.", 38, {0.5f, 1}, {540, 120},
                    {0, -210});
    // The two answers mirror each other at -145 and 145; only the red one leads to OnClickYes.
    PanelArt::TextButton(card, "yes", "QUIT", PanelArt::ButtonColor::Red, {0.5f, 0}, {-145, 100}, true)
        .AddListener([&quit] { quit.OnClickYes(); });
    PanelArt::TextButton(card, "no", "STAY", PanelArt::ButtonColor::Green, {0.5f, 0}, {145, 100}, true)
        .AddListener([&quit] { quit.OnClickNo(); });
    return quit;
}

}  // namespace

HomeManager& HomeScreen::Build(GameObject& screen) {
    engine::Scene& scene = screen.scene();
    auto& home = screen.AddComponent<HomeManager>();
    home._stageScene = StateScene::HOME;

    GameObject& ui = scene.CreateObject("homeui", &screen.transform());
    auto& canvas = ui.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kMenuSortingOrder);
    // The shared and menu pictures go into this canvas's library before the widgets below ask for
    // them by name.
    SharedPictures::Use(canvas);
    MenuArt::Register(canvas.textures());

    GameObject& root = PanelArt::FullScreen(ui, "home");
    Picture(root, "sky", MenuArt::kHomeSky, {0.5f, 0.5f}, {720, 1280}, {0, 0});
    // The pill's text starts as "0" and is replaced with the saved total when HomeManager::Init
    // runs.
    home.txtCoin = &CoinPill(root);
    Scores(home, root);

    // The pop-ups are the canvas's later children, so they draw over the screen's buttons.
    PanelSetting& settings = Settings(canvas, ui);
    PanelMore& more = More(canvas, ui);
    PanelQuit& quit = Quit(canvas, ui);
    // OnBack walks these pointers to find the open pop-up, and falls back to showing the quit
    // panel, so a panel left out here would be passed over by the back key.
    home.panelSetting = &settings;
    home.panelMore = &more;
    home.panelQuit = &quit;

    // The scene binds the home screen's buttons to the handlers of a panel of its own.
    PanelUI& handlers = settings;
    // The three mode buttons share one handler and differ only in the ModeGame they pass; they
    // stand 130 apart, at 470, 340 and 210.
    PanelArt::TextButton(root, "classic", "PLAY", PanelArt::ButtonColor::Green, {0.5f, 0}, {0, 470})
        .AddListener([&handlers] { handlers.OnClickSelectMode(ModeGame::Classic); });
    PanelArt::TextButton(root, "endless", "ENDLESS", PanelArt::ButtonColor::Orange, {0.5f, 0}, {0, 340})
        .AddListener([&handlers] { handlers.OnClickSelectMode(ModeGame::Endless); });
    PanelArt::TextButton(root, "pvp", "PVP", PanelArt::ButtonColor::Blue, {0.5f, 0}, {0, 210})
        .AddListener([&handlers] { handlers.OnClickSelectMode(ModeGame::PvP); });
    // Settings and more games open through the same OnClickSetting call, told apart by the panel
    // handed to it.
    PanelArt::IconButton(root, "settings", MenuArt::kIconSettings, {0.5f, 0}, {-160, 80})
        .AddListener([&handlers, &settings] { handlers.OnClickSetting(settings); });
    PanelArt::IconButton(root, "rate", MenuArt::kIconRate, {0.5f, 0}, {0, 80})
        .AddListener([&handlers] { handlers.OnClickRate(); });
    PanelArt::IconButton(root, "more", MenuArt::kIconMore, {0.5f, 0}, {160, 80})
        .AddListener([&handlers, &more] { handlers.OnClickSetting(more); });
    // Last on the screen, so the title sweeps in over the buttons.
    Title(home, root);
    return home;
}

/*
 * Builds the whole level-select widget tree in code and hands the parts that change later to the
 * two objects that run them. Build adds the manager to the given screen, prepares the canvas and
 * its pictures, then calls one helper for each region. The helpers store pointers in
 * SelectLevelManager, while the scrolling strip goes to SelectLevelData. Clicks travel back
 * through listeners that hold these objects by reference, so the manager, the store and the
 * purchase panel must live as long as the widgets. Pictures are registered before the widgets
 * naming them, and the order of creation sets what lies over what.
 */
#include "ui/SelectLevelScreen.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTextureLibrary.h"
#include "engine/ui/Text.h"
#include "player/CharacterTemplates.h"
#include "player/GunTables.h"
#include "player/PlayerController.h"
#include "player/ShipArt.h"
#include "ui/ButtonLevel.h"
#include "ui/MapLevel.h"
#include "ui/MenuArt.h"
#include "ui/PanelArt.h"
#include "ui/SharedPictures.h"
#include "ui/PanelUnlock.h"
#include "ui/SelectLevelData.h"
#include "ui/SelectLevelManager.h"
#include "ui/ShipView.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr int kMenuSortingOrder = 10;
const Color kGold = Color::Hex(0xffd23f);
const Color kLilac = Color::Hex(0xc8b8ff);
// Where the strip's middle line sits below the top of the screen.
constexpr float kStripY = -425.0f;
// A ship view: canvas units per field unit (the 1.2-unit hull shown 200 across).
constexpr float kViewScale = 200.0f / 1.2f;
// The bars run right from x = -50 in steps of 52, so five of them end at -50 + 4 * 52 = 158.
constexpr int kStrengthBars = 5;

// Makes one placed image that ignores the pointer, so a decoration never takes a click meant for a
// control under it. A caller that wants the image to stop clicks turns the raycast target on
// again, as ShipPicker does with its card.
engine::Image& Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 size, Vector2 at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    PanelArt::Place(o, anchor, size, at);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

// Only the back button gets its action here. The sound and music buttons are just stored, because
// the manager's Awake binds them; a listener added here as well would act a second time on each
// click.
void TopBar(SelectLevelManager& select, GameObject& root) {
    PanelArt::IconButton(root, "back", MenuArt::kIconBack, {0, 1}, {76, -80})
        .AddListener([&select] { select.OnBack(); });
    select.btnSound = &PanelArt::IconButton(root, "sound", "ui/sound_on", {0, 1}, {196, -80}, 96);
    select.btnMusic = &PanelArt::IconButton(root, "music", "ui/music_on", {0, 1}, {306, -80}, 96);
    // Anchored to the top right corner, so the offsets are negative and the pill keeps its
    // distance from the right edge, as the buttons do from the left one.
    engine::Image& pill = Picture(root, "coins", MenuArt::kPill, {1, 1}, {250, 72}, {-150, -80});
    Picture(pill.gameObject(), "icon", PanelArt::kCoinIcon, {0, 0.5f}, {56, 56}, {40, 2});
    select.txtCoin = &PanelArt::Label(pill.gameObject(), "value", "0", 40, {0.5f, 0.5f}, {160, 60}, {25, 2}, kGold);
    select.txtCoin->SetFontStyle(engine::FontStyle::Bold);
}

// Creates one level button under its world, placed from the middle of the world's left edge. It
// fills the ButtonLevel fields with the parts it makes; the open sprite is just a starting
// picture.
ButtonLevel& LevelButton(GameObject& world, int idMap, int idLevel, Vector2 at) {
    engine::Scene& scene = world.scene();
    GameObject& o = scene.CreateObject("level" + std::to_string(idLevel), &world.transform());
    PanelArt::Place(o, {0, 0.5f}, {MenuArt::kLevelSize, MenuArt::kLevelSize}, at);
    auto& level = o.AddComponent<ButtonLevel>();
    level._idMap = idMap;
    level._idLevel = idLevel;
    level.imgButton = &o.AddComponent<engine::Image>();
    level.imgButton->SetSprite(MenuArt::kLevelOpen);
    level.btn = &o.AddComponent<engine::Button>();
    level.txtNumber = &PanelArt::Label(o, "number", "<b>" + std::to_string(idLevel) + "</b>", 50, {0.5f, 0.5f},
                                       {110, 70}, {0, 2});
    level.txtNumber->SetOutline(Color::Hex(0x7a3000), 4.0f);
    GameObject& stars = scene.CreateObject("stars", &o.transform());
    PanelArt::Place(stars, {0.5f, 0.5f}, {130, 44}, {0, -74});
    // The stars stand at x = -40, 0 and 40, the middle one raised by 6, which gives a shallow arch
    // below the number.
    for (int i = 0; i < 3; ++i)
        level.Stars[static_cast<size_t>(i)] = &Picture(stars, "star" + std::to_string(i + 1), PanelArt::kStar,
                                                       {0.5f, 0.5f}, {42, 42}, {(i - 1) * 40.0f, i == 1 ? 6.0f : 0.0f});
    // The parent of the three stars is kept too, so the whole row can be handled as one object.
    level.trnStar = &stars;
    return level;
}

// The strip: a masked horizontal scroll view over the six worlds side by side, each with its
// backdrop, its number and its level buttons, the world edges marked, the selection ring on top.
void Strip(SelectLevelManager& select, SelectLevelData& store, GameObject& map) {
    engine::Scene& scene = map.scene();
    store.txtMapName = &PanelArt::Label(map, "name", "", 60, {0.5f, 1}, {680, 80}, {0, -170}, kGold);
    store.txtMapName->SetFontStyle(engine::FontStyle::Bold);
    store.txtMapName->SetOutline(Color::Hex(0x2b0f4c), 5.0f);

    GameObject& view = scene.CreateObject("strip", &map.transform());
    auto& viewRect = view.AddComponent<engine::RectTransform>();
    // The anchors span the parent's top edge from left to right, so the width delta of 0 below
    // makes the strip as wide as the screen.
    viewRect.SetAnchors({0, 1}, {1, 1});
    // The view's own origin at its left edge: the reference point is counted from there.
    viewRect.SetPivot({0, 0.5f});
    viewRect.SetSizeDelta({0, MenuArt::kStripHeight});
    viewRect.SetAnchoredPosition({0, kStripY});
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    store.ScrollView = &scroll;

    // The content must be exactly as wide as all worlds together. The loop further down advances
    // by the same WorldWidth values, so a change to one sum has to be made in the other.
    float total = 0.0f;
    for (const SelectLevel::World& w : SelectLevel::kWorlds) total += MenuArt::WorldWidth(w.lastLevel - w.firstLevel + 1);
    GameObject& content = scene.CreateObject("levels", &view.transform());
    auto& contentRect = PanelArt::Place(content, {0, 0.5f}, {total, MenuArt::kStripHeight}, {0, 0});
    // With the pivot on the left edge, the anchored x is the position of that edge, and 0 starts
    // the content flush with the view. The position is set again because Place was given it before
    // the pivot changed.
    contentRect.SetPivot({0, 0.5f});
    contentRect.SetAnchoredPosition({0, 0});
    scroll.SetContent(&content);

    // The left edge of the next world, in content units; it grows by each world's width and ends
    // equal to the total.
    float left = 0.0f;
    std::vector<float> edges;
    for (int idMap = 1; idMap <= SelectLevel::kWorldCount; ++idMap) {
        // World ids count from 1 while the table counts from 0. World 2 reads entry 1, levels 8 to
        // 17, which gives 17 - 8 + 1 = 10 buttons.
        const SelectLevel::World& w = SelectLevel::kWorlds[idMap - 1];
        const int levels = w.lastLevel - w.firstLevel + 1;
        const float width = MenuArt::WorldWidth(levels);
        GameObject& world = scene.CreateObject("world" + std::to_string(idMap), &content.transform());
        auto& rect = PanelArt::Place(world, {0, 0.5f}, {width, MenuArt::kStripHeight}, {0, 0});
        rect.SetPivot({0, 0.5f});
        rect.SetAnchoredPosition({left, 0});
        auto& art = world.AddComponent<engine::Image>();
        art.SetSprite(MenuArt::WorldSprite(idMap));
        art.SetRaycastTarget(false);
        engine::Text& number = PanelArt::Label(world, "title", "WORLD " + std::to_string(idMap), 28, {0, 1},
                                               {220, 40}, {130, -30}, Color::Hex(0xfff4d0));
        number.SetFontStyle(engine::FontStyle::Bold);
        auto& mapLevel = world.AddComponent<MapLevel>();
        mapLevel.idMap = idMap;
        mapLevel.start = w.firstLevel;
        // The level ids run on across the worlds, while k restarts at 0 in each, since LevelPlace
        // works within one world. The buttons are made with map id 0; the world's own id is held
        // by its MapLevel.
        for (int k = 0; k < levels; ++k) LevelButton(world, 0, w.firstLevel + k, MenuArt::LevelPlace(k));
        // Runs after the loop, so that all of the world's buttons already exist below it, and
        // after idMap and start have been set.
        mapLevel.SetMapLevel();
        mapLevel.SetButton();
        edges.push_back(left);
        left += width;
    }
    // The right end of the last world closes the list: six worlds give seven edges.
    edges.push_back(left);
    for (size_t i = 0; i < edges.size(); ++i) {
        engine::Image& gate = Picture(content, "edge" + std::to_string(i), MenuArt::kGate, {0, 0.5f},
                                      {48, MenuArt::kStripHeight}, {edges[i], 0});
        // Pushed from left to right, so world n lies between entries n - 1 and n. Code using the
        // limits depends on this order.
        store.arrTrnLimitMap.push_back(&gate.transform());
    }
    // Made after the worlds and gates so that it is drawn over them. It waits at x = -400, left of
    // the content's start, where the mask hides it while the strip rests at its left end.
    store.trnEffSelect = &Picture(content, "selected", MenuArt::kSelectRing, {0, 0.5f}, {170, 170}, {-400, 0}).transform();
    // Added once the name, limits and ring are in the store, so a scroll event cannot reach
    // ScrollMap before its parts are there. Just the horizontal position matters.
    scroll.AddValueChangedListener([&store](Vector2 at) { store.ScrollMap(at.x); });

    // A child of the map object and not of the strip: it stays put while the worlds scroll, yet
    // disappears together with them when the map is hidden.
    engine::Image& pill = Picture(map, "hiscore", MenuArt::kPill, {0.5f, 1}, {300, 80}, {0, -680});
    select.txtHighScore = &PanelArt::Label(pill.gameObject(), "value", "", 28, {0.5f, 0.5f}, {280, 76}, {0, 2});
    select.txtHighScore->SetLineSpacing(1.0f);
}

// Builds the card used by both Endless and PvP. The title and the infinity emblem are the Endless
// ones to begin with, and the best score and description stay blank; the manager holds pointers to
// all of them to change them by mode.
void EndlessPanel(SelectLevelManager& select, engine::Canvas& canvas, GameObject& endless) {
    const Vector2 size{620, 560};
    engine::Image& card = Picture(endless, "card", "", {0.5f, 1}, size, {0, -445});
    PanelArt::ShowCard(canvas.textures(), card);
    GameObject& c = card.gameObject();
    select.txtEndlessTitle = &PanelArt::Label(c, "title", "<b>ENDLESS</b>", 64, {0.5f, 1}, {560, 100}, {0, -70}, kGold);
    select.txtEndlessTitle->SetOutline(Color::Hex(0x2b0f4c), 5.0f);
    select.imgEndlessEmblem = &Picture(c, "emblem", MenuArt::kInfinity, {0.5f, 1}, {190, 104}, {0, -190});
    select.txtEndlessBest = &PanelArt::Label(c, "best", "", 48, {0.5f, 1}, {560, 70}, {0, -285});
    select.txtEndlessBest->SetFontStyle(engine::FontStyle::Bold);
    select.txtEndlessAbout = &PanelArt::Label(c, "about", "", 30, {0.5f, 1}, {560, 80}, {0, -362}, kLilac);
    select.btnOnline = &PanelArt::TextButton(c, "online", "ONLINE LOBBY", PanelArt::ButtonColor::Blue, {0.5f, 0},
                                             {0, 70});
    // The static callback is looked up at each click, so it may be set or replaced after the
    // screen is built. The test is needed because calling an empty std::function throws.
    select.btnOnline->AddListener([] {
        if (SelectLevelManager::openOnline) SelectLevelManager::openOnline();
    });
}

// One ship as it flies: its flames under its hull, both painted by the ship's own art.
GameObject& ShipViewOf(GameObject& parent, engine::UiTextureLibrary& textures, TypeCharacter kind,
                       const GunTables& tables) {
    engine::Scene& scene = parent.scene();
    const int id = static_cast<int>(kind);
    const CharacterTemplates::ShipLook look = CharacterTemplates::LookOf(kind, tables);
    const std::string hullSprite = "menu/" + look.hull;
    const std::string flameSprite = "menu/" + look.flame;
    // Paints a ship part into the canvas library under a "menu/" id, once: a part whose id is
    // already there, such as a flame shared by two ships, is not painted again. The id parameter
    // hides the ship number of the same name.
    auto put = [&textures](const std::string& id, const std::string& art, float scale) {
        if (textures.Has(id)) return;
        ShipArt::Picture picture = ShipArt::Scaled(art, scale);
        textures.Paint(id, picture.width, picture.height, std::move(picture.paint));
    };
    put(hullSprite, look.hull, 1.2f);
    put(flameSprite, look.flame, 1.2f);

    // The enum value counts from 0 and the object names from 1, so the first ship is "ship1" if
    // its value is 0.
    GameObject& view = scene.CreateObject("ship" + std::to_string(id + 1), &parent.transform());
    PanelArt::Place(view, {0.5f, 1}, {300, 240}, {0, -190});
    auto& ship = view.AddComponent<ShipView>();
    // An extra level between the view and its pictures. ShipView moves this body, so hull and
    // flames bob together around y = 0 while the view keeps its place on the card.
    GameObject& body = scene.CreateObject("body", &view.transform());
    PanelArt::Place(body, {0.5f, 0.5f}, {300, 240}, {0, 0});
    ship.hull = &body.transform();
    // The scale is 200 / 1.2, about 166.7, so a flame of flameSize 1 is about 41.7 wide and 75
    // high. The nozzle positions below use the same scale and therefore stay aligned with the
    // hull.
    const Vector2 flameSize{0.25f * kViewScale * look.flameSize, 0.45f * kViewScale * look.flameSize};
    for (size_t i = 0; i < look.nozzles.size(); ++i) {
        const Vector2 at{look.nozzles[i].x * kViewScale, look.nozzles[i].y * kViewScale};
        engine::Image& flame = Picture(body, "flame" + std::to_string(i + 1), flameSprite, {0.5f, 0.5f}, flameSize, at);
        // Puts the point 78% up the flame on the nozzle. ShipView's flicker scales around this
        // point, so most of the change in length shows at the lower end and the flame stays
        // attached to the ship.
        flame.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.5f, 0.78f});
        ship.flames.push_back(&flame.transform());
    }
    // Created after the flames so that it covers their upper ends. Its size comes to 1.2 * 166.7 =
    // 200 units.
    Picture(body, "hull", hullSprite, {0.5f, 0.5f}, {1.2f * kViewScale, 1.2f * kViewScale}, {0, 0});
    return view;
}

// Fills the card at the bottom of the screen. The lists it appends to are indexed by position, so
// ships, dots and bars must be pushed in their display order, and the function must run once per
// manager.
void ShipPicker(SelectLevelManager& select, engine::Canvas& canvas, GameObject& root) {
    const Vector2 size{680, 545};
    engine::Image& card = Picture(root, "ships", "", {0.5f, 0}, size, {0, 276});
    PanelArt::ShowCard(canvas.textures(), card);
    // Lets the card itself catch the pointer, so a tap between its buttons goes no further;
    // Picture had switched this off.
    card.SetRaycastTarget(true);
    GameObject& c = card.gameObject();
    select.txtShipName = &PanelArt::Label(c, "name", "", 44, {0.5f, 1}, {420, 60}, {0, -48}, kGold);
    Picture(c, "pedestal", MenuArt::kPedestal, {0.5f, 1}, {320, 100}, {0, -280});
    // Loaded once and passed to all three ships. The views share one place on the card, so they
    // would overlap if shown together.
    const GunTables tables = CharacterTemplates::LoadTables();
    for (TypeCharacter kind : {TypeCharacter::Character1, TypeCharacter::Character2, TypeCharacter::Character3})
        select.character.push_back(&ShipViewOf(c, canvas.textures(), kind, tables));
    PanelArt::IconButton(c, "prev", MenuArt::kIconPrev, {0, 1}, {80, -190})
        .AddListener([&select] { select.OnClickPrev(); });
    PanelArt::IconButton(c, "next", MenuArt::kIconNext, {1, 1}, {-80, -190})
        .AddListener([&select] { select.OnClickNext(); });
    // With three ships the dots stand at x = -44, 0 and 44. The i - 1 centres the row for exactly
    // three, so another count needs a new offset.
    for (int i = 0; i < PlayerController::kCharacters; ++i)
        select.dots.push_back(&Picture(c, "dot" + std::to_string(i + 1), MenuArt::kDotOn, {0.5f, 1}, {30, 30},
                                       {(i - 1) * 44.0f, -325}));
    PanelArt::Label(c, "power", "<b>POWER</b>", 30, {0.5f, 1}, {150, 40}, {-170, -370}, kLilac);
    for (int i = 0; i < kStrengthBars; ++i)
        select.damagerLevels.push_back(&Picture(c, "bar" + std::to_string(i + 1), MenuArt::kBar, {0.5f, 1},
                                                {44, 26}, {-50.0f + i * 52.0f, -370}));
    select.txtUnlockLevel = &PanelArt::Label(c, "unlock", "", 28, {0.5f, 1}, {560, 36}, {0, -405},
                                             Color::Hex(0xffb0a0));

    engine::Image& tag = Picture(c, "price", MenuArt::kTag, {0.5f, 0}, {240, 76}, {-150, 70});
    Picture(tag.gameObject(), "icon", PanelArt::kCoinIcon, {0, 0.5f}, {48, 48}, {62, 0});
    select.txtCoinUnlock = &PanelArt::Label(tag.gameObject(), "value", "", 40, {0.5f, 0.5f}, {150, 60}, {36, 2});
    select.txtCoinUnlock->SetFontStyle(engine::FontStyle::Bold);
    select.txtCoinUnlock->SetOutline(Color::Hex(0x7a3000), 3.0f);
    // Gets no listener here, because the manager's Awake binds it to the purchase question.
    select.btnUnlock = &PanelArt::TextButton(c, "buy", "BUY", PanelArt::ButtonColor::Orange, {0.5f, 0}, {145, 70}, true);
    // Stands in the middle of the row that the price tag and buy button occupy, so it is the
    // alternative to them and not a third control beside them.
    select.btnFight = &PanelArt::TextButton(c, "fight", "FIGHT", PanelArt::ButtonColor::Green, {0.5f, 0}, {0, 70});
}

// Builds the purchase question, hidden from the start. Both answers go to the PanelUnlock on the
// panel itself, so the listeners and their target belong to the same object tree.
PanelUnlock& Unlock(engine::Canvas& canvas, GameObject& parent) {
    GameObject& panel = parent.scene().CreateObject("unlock", &parent.transform());
    GameObject& card = PanelArt::Card(canvas.textures(), panel, {600, 520}, "NEW SHIP");
    panel.SetActive(false);
    auto& unlock = panel.AddComponent<PanelUnlock>();
    unlock.txtMessage = &PanelArt::Label(card, "message", "", 40, {0.5f, 1}, {540, 140}, {0, -230});
    PanelArt::TextButton(card, "yes", "BUY", PanelArt::ButtonColor::Green, {0.5f, 0}, {-145, 100}, true)
        .AddListener([&unlock] { unlock.OnClickYes(); });
    PanelArt::TextButton(card, "no", "NOT NOW", PanelArt::ButtonColor::Red, {0.5f, 0}, {145, 100}, true)
        .AddListener([&unlock] { unlock.OnClickNo(); });
    return unlock;
}

}  // namespace

// Expects `screen` to be inactive: the manager is added first and its widget pointers are filled
// in afterwards, while its Awake and OnEnable work on those widgets.
SelectLevelManager& SelectLevelScreen::Build(GameObject& screen, SelectLevelData& store) {
    engine::Scene& scene = screen.scene();
    auto& select = screen.AddComponent<SelectLevelManager>();
    select._stageScene = StateScene::SELECTLEVEL;
    select._spritesButtonLevel = {MenuArt::kLevelOpen, MenuArt::kLevelLocked};
    select._spritesStar = {PanelArt::kStar, PanelArt::kStarEmpty};
    select._spritesDot = {MenuArt::kDotOn, MenuArt::kDotOff};

    GameObject& ui = scene.CreateObject("selectui", &screen.transform());
    auto& canvas = ui.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kMenuSortingOrder);
    // Comes before the two Register calls, since it may swap the canvas's library; pictures
    // registered earlier would stay behind in the old one.
    SharedPictures::Use(canvas);
    MenuArt::Register(canvas.textures());
    MenuArt::RegisterWorlds(canvas.textures());

    GameObject& root = PanelArt::FullScreen(ui, "select");
    Picture(root, "sky", MenuArt::kHomeSky, {0.5f, 0.5f}, {720, 1280}, {0, 0});
    TopBar(select, root);
    // The map and endless objects are full-screen siblings in the same area, so that the manager
    // can switch between them by mode without touching the top bar or the ship picker.
    GameObject& map = PanelArt::FullScreen(root, "map");
    Strip(select, store, map);
    GameObject& endless = PanelArt::FullScreen(root, "endless");
    EndlessPanel(select, canvas, endless);
    select.goMap = &map;
    select.goEndless = &endless;
    ShipPicker(select, canvas, root);
    // A child of the canvas object made after the root, so the question lies over the whole
    // screen, the ship picker included.
    PanelUnlock& unlock = Unlock(canvas, ui);
    select.panelUnlock = &unlock;
    // The scene binds the fight button to the play handler of a panel of its own.
    select.btnFight->AddListener([&unlock] { unlock.OnClickPlay(); });
    return select;
}

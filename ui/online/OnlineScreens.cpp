/*
 * Builds the online canvas in code, with the PvP lobby and the leaderboard as two hidden pop-ups,
 * and opens and closes them for the other screens. Build creates the root inactive, adds the
 * canvas, the textures and the shared components, then lets one builder per panel create the
 * widgets and store their pointers in the controllers. Activating the root last runs the Awake
 * methods that depend on those pointers, such as the manager's binding of the login buttons. From
 * then on control arrives through button listeners, OpenLobby, OpenLeaderboard and CloseOpen.
 */
#include "ui/online/OnlineScreens.h"

#include <string>

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/PanelArt.h"
#include "ui/SharedPictures.h"
#include "ui/PanelUI.h"
#include "ui/online/ButtonLeaderboardPvP.h"
#include "ui/online/GameSparkManager.h"
#include "ui/online/LobbyController.h"
#include "ui/online/OnlineArt.h"
#include "ui/online/PanelPvP.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 kLobbyCard{640, 1040};
constexpr Vector2 kBoardCard{660, 1080};
constexpr Vector2 kRowsView{600, 620};
constexpr Vector2 kRowSize{580, 120};
// Row height 120 plus a gap of 10; a change to kRowSize.y needs a matching change here.
constexpr float kRowPitch = 130.0f;

void ClickCue() { SoundManager::instance()->PlayAudioButton(); }

engine::Image& Picture(GameObject& parent, const char* name, const std::string& sprite, Vector2 anchor,
                       Vector2 size, Vector2 at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    PanelArt::Place(o, anchor, size, at);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    // Decoration must not catch the pointer, or an avatar lying on a row would take the press
    // meant for the row's button.
    image.SetRaycastTarget(false);
    return image;
}

engine::Text& LeftLabel(GameObject& parent, const char* name, const std::string& text, float size,
                        Vector2 anchor, Vector2 box, Vector2 at, Color color = Color::White()) {
    engine::Text& label = PanelArt::Label(parent, name, text, size, anchor, box, at, color);
    label.SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    return label;
}

// A panel the online screens open: managed like the in-play panels (it stops the game while open
// and closes on a screen change), though ChangePanel never asks for it.
PanelUI& Popup(GameObject& panel) {
    auto& popup = panel.AddComponent<PanelUI>();
    popup._state = StateGamePlay::PLAY;
    return popup;
}

void BuildLobby(OnlineScreens& screens, engine::UiTextureLibrary& textures, GameObject& root,
                GameSparkManager& manager) {
    engine::Scene& scene = root.scene();
    GameObject& panel = scene.CreateObject("lobby", &root.transform());
    GameObject& card = PanelArt::Card(textures, panel, kLobbyCard, "PvP LOBBY");
    PanelUI& popup = Popup(panel);
    auto& lobby = panel.AddComponent<LobbyController>();
    // The popup opens and closes the panel, while the controller handles what is on it; both sit
    // on the same object.
    screens.lobby = &popup;
    screens.lobbyController = &lobby;

    Picture(card, "avatar", OnlineArt::kAvatar, {0.5f, 1}, {120, 120}, {-200, -215});
    lobby.displayName = &LeftLabel(card, "name", "<b>Guest</b>", 46, {0.5f, 1}, {360, 60}, {60, -180});
    manager.btnLogin = &PanelArt::TextButton(card, "login", "LOG IN", PanelArt::ButtonColor::Blue, {0.5f, 1},
                                             {15, -265}, true);
    // Added during the build, so it comes before the listener that GameSparkManager::Awake adds to
    // this button when the root is activated.
    manager.btnLogin->AddListener(ClickCue);
    // Where the login button stands once a login has put the player's name up; a login never
    // succeeds yet, so the manager keeps it hidden.
    GameObject& info = scene.CreateObject("info", &card.transform());
    PanelArt::Place(info, {0.5f, 1}, {360, 60}, {60, -255});
    // Parented to info, so the dot and the name below appear and vanish together when the manager
    // switches goInfo.
    Picture(info, "dot", OnlineArt::kDotOnline, {0, 0.5f}, {28, 28}, {14, 0});
    manager.goInfo = &info;
    manager.txtDisplayName = &LeftLabel(info, "name", "", 32, {0, 0.5f}, {310, 50}, {200, 0});

    GameObject& details = scene.CreateObject("details", &card.transform());
    PanelArt::Place(details, {0.5f, 1}, {560, 250}, {0, -470});
    OnlineArt::ShowBox(textures, details.AddComponent<engine::Image>(), OnlineArt::Box::Inset, {560, 250});
    lobby.matchDetails = &PanelArt::Label(details, "text",
                                          "<b><color=#ffd23f>No rival yet</color></b>\n"
                                          "Rivals are found through the online\nmatch service, "
                                          "which cannot be\nreached right now.",
                                          30, {0.5f, 0.5f}, {520, 220}, {0, 0});
    lobby.matchDetails->SetLineSpacing(1.15f);

    lobby.btnMatch = &PanelArt::TextButton(card, "match", "FIND MATCH", PanelArt::ButtonColor::Green,
                                           {0.5f, 0}, {0, 360});
    lobby.btnMatch->AddListener([] {
        ClickCue();
        // Instance is looked up at the press rather than captured, so the press does nothing but
        // play the cue if the manager is gone.
        if (GameSparkManager::Instance) GameSparkManager::Instance->FindPlayers();
    });
    lobby.btnStartGame = &PanelArt::TextButton(card, "start", "START", PanelArt::ButtonColor::Orange,
                                               {0.5f, 0}, {0, 235});
    // lobby is itself a reference, so the capture refers to the component and stays valid after
    // this function returns, for as long as the component lives. The other listeners that capture
    // popup, board or row rely on the same rule.
    lobby.btnStartGame->AddListener([&lobby] {
        ClickCue();
        lobby.StartGame();
    });
    PanelArt::TextButton(card, "back", "BACK", PanelArt::ButtonColor::Blue, {0.5f, 0}, {0, 110})
        .AddListener([&popup] { popup.OnClickResume(); });
    // The panel's own flag is cleared, so it stays hidden when Build activates the root and
    // appears only once its popup is shown.
    panel.SetActive(false);
}

ButtonLeaderboardPvP& Row(engine::UiTextureLibrary& textures, GameObject& content, int index) {
    engine::Scene& scene = content.scene();
    GameObject& o = scene.CreateObject("row" + std::to_string(index), &content.transform());
    // Rows are stacked down from the content's top edge by their centres: row 0 is at -65, row 1
    // at -195 and row 9 at -1235. Half a pitch at the start leaves 5 above the first row.
    PanelArt::Place(o, {0.5f, 1}, kRowSize, {0, -kRowPitch / 2 - static_cast<float>(index) * kRowPitch});
    OnlineArt::ShowBox(textures, o.AddComponent<engine::Image>(), OnlineArt::Box::Row, kRowSize);
    auto& row = o.AddComponent<ButtonLeaderboardPvP>();
    // The button shares the row's object, so the whole row is the press area, not a separate
    // widget on it.
    row.btn = &o.AddComponent<engine::Button>();
    row.btn->AddListener([&row] { row.GetInfo(); });
    row.txtRank = &PanelArt::Label(o, "rank", "", 34, {0, 0.5f}, {90, 60}, {52, 2}, Color::Hex(0xffd23f));
    row.txtRank->SetFontStyle(engine::FontStyle::Bold);
    row.img = &Picture(o, "avatar", OnlineArt::kAvatar, {0, 0.5f}, {100, 100}, {152, -2});
    // Names come from outside the game: shown as they are, never read as markup.
    row.txtUserName = &LeftLabel(o, "name", "", 32, {0, 0.5f}, {250, 44}, {347, 16});
    row.txtUserName->SetRichText(false);
    row.txtUserName->SetFontStyle(engine::FontStyle::Bold);
    row.txtOnline = &LeftLabel(o, "online", "online", 24, {0, 0.5f}, {120, 34}, {310, -24},
                               Color::Hex(0x8df06a));
    Picture(row.txtOnline->gameObject(), "dot", OnlineArt::kDotOnline, {0, 0.5f}, {22, 22}, {-14, 0});
    row.txtScore = &PanelArt::Label(o, "score", "", 34, {1, 0.5f}, {150, 50}, {-90, 0});
    row.txtScore->SetAlignment(engine::HorizontalAlign::Right, engine::VerticalAlign::Middle);
    // The dot is a child of this label's object, so one switch hides both. A row starts out as not
    // online.
    row.txtOnline->gameObject().SetActive(false);
    return row;
}

void BuildLeaderboard(OnlineScreens& screens, engine::UiTextureLibrary& textures, GameObject& root,
                      GameSparkManager& manager) {
    engine::Scene& scene = root.scene();
    GameObject& panel = scene.CreateObject("leaderboard", &root.transform());
    GameObject& card = PanelArt::Card(textures, panel, kBoardCard, "LEADERBOARD");
    PanelUI& popup = Popup(panel);
    auto& board = panel.AddComponent<PanelPvP>();
    screens.leaderboard = &popup;
    screens.panelPvP = &board;

    PanelArt::TextButton(card, "social", "FRIENDS", PanelArt::ButtonColor::Blue, {0.5f, 1}, {-145, -190}, true)
        .AddListener([&board] {
            ClickCue();
            board.ShowLeaderboardSocial();
        });
    PanelArt::TextButton(card, "global", "GLOBAL", PanelArt::ButtonColor::Blue, {0.5f, 1}, {145, -190}, true)
        .AddListener([&board] {
            ClickCue();
            board.ShowLeaderboardGlobal();
        });

    // Behind the rows' view, so a view that shows its rows covers it.
    GameObject& empty = scene.CreateObject("empty", &card.transform());
    // As wide as the rows' view and within its height: centred 520 below the card's top and 360
    // high, it spans 340 to 700, while the view spans 280 to 900.
    PanelArt::Place(empty, {0.5f, 1}, {kRowsView.x, 360}, {0, -520});
    Picture(empty, "trophy", OnlineArt::kTrophyButton, {0.5f, 1}, {150, 150}, {0, -80}).SetColor(
        Color::White().WithAlpha(0.45f));
    PanelArt::Label(empty, "text",
                    "<b>No scores to show</b>\n<color=#c8b8ff>The leaderboard service\nis offline.</color>", 34,
                    {0.5f, 1}, {kRowsView.x, 170}, {0, -250});

    GameObject& view = scene.CreateObject("rows", &card.transform());
    // The offset is to the view's centre, so half its height is added to keep the top edge 280
    // below the card's top: -280 - 310 = -590.
    PanelArt::Place(view, {0.5f, 1}, kRowsView, {0, -280 - kRowsView.y / 2});
    view.AddComponent<engine::Image>(Color::Hex(0x1a1040));
    // Cuts the rows off at the view's edges; without it the content, which is taller than the
    // view, would spill over the card's buttons.
    view.AddComponent<engine::RectMask>();
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetAxes(false, true);
    GameObject& content = scene.CreateObject("content", &view.transform());
    auto& contentRect = content.AddComponent<engine::RectTransform>();
    // Anchor and pivot are both at the top centre, so the content hangs from the view's top edge
    // and a larger height extends it downwards only.
    contentRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.SetPivot({0.5f, 1});
    // Ten rows at a pitch of 130 plus 10 make 1310, against a view of 620, so the list has to
    // scroll. Raising kLeaderboardRows adjusts this height and the loop below together.
    contentRect.SetSizeDelta({kRowSize.x, kRowPitch * OnlineScreens::kLeaderboardRows + 10});
    contentRect.SetAnchoredPosition({0, -10});
    // PanelPvP reaches the rows through this content, so it must be set for CollectRows to find
    // any.
    scroll.SetContent(&content);
    board.scrollRect = &scroll;
    for (int i = 0; i < OnlineScreens::kLeaderboardRows; ++i) Row(textures, content, i);

    manager.btnLogin1 = &PanelArt::TextButton(card, "login", "LOG IN", PanelArt::ButtonColor::Blue, {0.5f, 0},
                                              {-145, 110}, true);
    // As with the lobby's login, the cue is bound here and the login call in the manager's Awake.
    manager.btnLogin1->AddListener(ClickCue);
    PanelArt::TextButton(card, "back", "BACK", PanelArt::ButtonColor::Orange, {0.5f, 0}, {145, 110}, true)
        .AddListener([&popup] { popup.OnClickResume(); });
    panel.SetActive(false);
}

}  // namespace

OnlineScreens& OnlineScreens::Build(engine::Scene& scene, ChatManager* matchChat) {
    // Built inactive and shown at the end, so every component wakes with its references set.
    GameObject& root = scene.CreateObject("online");
    root.SetActive(false);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    SharedPictures::Use(canvas);
    // Both picture sets go into this canvas's library before the builders run, since the widgets
    // name their sprites by id.
    PanelArt::Register(canvas.textures());
    OnlineArt::Register(canvas.textures());
    auto& screens = root.AddComponent<OnlineScreens>();
    auto& manager = root.AddComponent<GameSparkManager>();
    // Must be set before the root is activated, because the manager's Awake folds this chat away;
    // null simply skips that step.
    manager.chatManager = matchChat;
    screens.manager = &manager;
    BuildLobby(screens, canvas.textures(), root, manager);
    BuildLeaderboard(screens, canvas.textures(), root, manager);
    // Wakes the components on the root: OnlineScreens and GameSparkManager publish their instances
    // here. The two panels remain hidden by their own flags.
    root.SetActive(true);
    return screens;
}

OnlineScreens::~OnlineScreens() {
    // Guards against clearing the pointer of a newer instance that has already replaced this one.
    if (instance_ == this) instance_ = nullptr;
}

void OnlineScreens::OpenLobby() {
    ClickCue();
    if (lobby) lobby->Show();
}

void OnlineScreens::OpenLeaderboard() {
    ClickCue();
    if (leaderboard) leaderboard->Show();
}

bool OnlineScreens::CloseOpen() {
    for (PanelUI* popup : {lobby, leaderboard}) {
        // Only the panel's own active flag is tested, so a panel counts as open even if a parent
        // is inactive. The lobby is checked first and the loop stops at the first match, so with
        // both open one call closes just the lobby.
        if (popup && popup->gameObject().activeSelf()) {
            popup->OnClickResume();
            return true;
        }
    }
    return false;
}

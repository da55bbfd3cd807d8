/*
 * Builds a widget tree for online play under a given element and animates its chat as the tree is
 * shown and hidden. Build registers the art, creates the badge, chat and two corner buttons, then
 * leaves the root inactive for its caller to switch on. The chat component receives pointers to
 * its widgets while they are being made, and the overlay keeps a pointer to that component.
 * Enabling and disabling share the scale of the chat's transform: disabling sets it to zero, so
 * the next enabling has something to unfold from.
 */
#include "ui/online/PvPOverlay.h"

#include "core/SoundManager.h"
#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PanelArt.h"
#include "ui/online/ChatManager.h"
#include "ui/online/OnlineArt.h"
#include "ui/online/OnlineScreens.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr Vector2 kToggleSize{230, 88};
constexpr Vector2 kWindowSize{560, 540};
constexpr Vector2 kLogSize{520, 300};
constexpr Vector2 kInputSize{370, 88};
constexpr Vector2 kSendSize{140, 88};

// Raycasts are turned off so that a picture laid over a button, like the icon on the chat toggle,
// does not take the press meant for the button.
engine::Image& Picture(GameObject& parent, const char* name, const std::string& sprite, Vector2 anchor,
                       Vector2 size, Vector2 at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    PanelArt::Place(o, anchor, size, at);
    auto& image = o.AddComponent<engine::Image>();
    image.SetSprite(sprite);
    image.SetRaycastTarget(false);
    return image;
}

// The match badge in the corner the level number leaves free in PvP: the mode, and whether the
// match service is there (it never is yet).
void Badge(GameObject& overlay) {
    GameObject& badge = overlay.scene().CreateObject("badge", &overlay.transform());
    PanelArt::Place(badge, {0, 1}, {220, 60}, {140, -50});
    badge.AddComponent<engine::Image>().SetSprite(OnlineArt::kBadge);
    badge.GetComponent<engine::Image>()->SetRaycastTarget(false);
    // Offsets are from the badge's centre, and the three parts fill its 220 width from left to
    // right: the mode spans -108 to -16, the dot -8 to 16 and the status 15 to 105.
    engine::Text& mode = PanelArt::Label(badge, "mode", "<b>PvP</b>", 32, {0.5f, 0.5f}, {92, 52}, {-62, 2});
    mode.SetOutline(Color::Hex(0x7a0f16), 3.0f);
    Picture(badge, "dot", OnlineArt::kDotOffline, {0.5f, 0.5f}, {24, 24}, {4, 2});
    engine::Text& status = PanelArt::Label(badge, "status", "offline", 24, {0.5f, 0.5f}, {90, 52}, {60, 2},
                                           Color::Hex(0xc8c0dc));
    status.SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
}

// The pill art is requested for the same size the rectangle gets, so a caller passes one size and
// the two cannot differ.
engine::Button& PillButton(engine::UiTextureLibrary& textures, GameObject& parent, const char* name,
                           Vector2 size, OnlineArt::PillColor color, Vector2 anchor, Vector2 at) {
    GameObject& o = parent.scene().CreateObject(name, &parent.transform());
    PanelArt::Place(o, anchor, size, at);
    o.AddComponent<engine::Image>().SetSprite(OnlineArt::Pill(textures, size, color));
    return o.AddComponent<engine::Button>();
}

ChatManager& Chat(engine::UiTextureLibrary& textures, GameObject& overlay) {
    engine::Scene& scene = overlay.scene();
    GameObject& root = scene.CreateObject("chat", &overlay.transform());
    // Folds and unfolds about its top-left corner, where the toggle sits.
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // The height stacks toggle, gap and window: 88 + 10 + 540 = 638. The window's offset below
    // repeats the same sum, so a change to the gap must be made in both places.
    rect.SetSizeDelta({kWindowSize.x, kToggleSize.y + 10 + kWindowSize.y});
    rect.SetAnchoredPosition({30, -228});
    // Keep this a reference: the input's submit listener captures it and runs after this function
    // has returned, so it has to name the component itself and not a local copy.
    auto& chat = root.AddComponent<ChatManager>();

    // Offsets place a widget's centre, so half the size right and down puts the toggle's top-left
    // corner on the root's, the point the chat scales about.
    chat.chatToogleBttn = &PillButton(textures, root, "toggle", kToggleSize, OnlineArt::PillColor::Blue,
                                      {0, 1}, {kToggleSize.x / 2, -kToggleSize.y / 2});
    GameObject& toggle = chat.chatToogleBttn->gameObject();
    Picture(toggle, "icon", OnlineArt::kChatIcon, {0.5f, 0.5f}, {40, 40}, {-82, 3});
    engine::Text& label = PanelArt::Label(toggle, "label", ChatManager::kLabelClosed, 30, {0.5f, 0.5f},
                                          {170, 60}, {22, 3});
    label.SetFontStyle(engine::FontStyle::Bold);
    label.SetOutline(Color::Hex(0x123f8a), 3.0f);

    GameObject& window = scene.CreateObject("window", &root.transform());
    // The centre lies 88 + 10 + 270 = 368 below the root's top, so the window runs from 98 down to
    // 638, the root's lower edge.
    PanelArt::Place(window, {0, 1}, kWindowSize,
                    {kWindowSize.x / 2, -(kToggleSize.y + 10 + kWindowSize.y / 2)});
    OnlineArt::ShowBox(textures, window.AddComponent<engine::Image>(), OnlineArt::Box::Window, kWindowSize);
    chat.chatWindow = &window;
    PanelArt::Label(window, "title", "<b>MATCH CHAT</b>", 32, {0.5f, 1}, {500, 44}, {0, -36},
                    Color::Hex(0xffd23f));
    PanelArt::Label(window, "status", "<i>Offline: messages cannot be sent</i>", 22, {0.5f, 1},
                    {500, 30}, {0, -70}, Color::Hex(0xffb0a0));

    GameObject& log = scene.CreateObject("log", &window.transform());
    // Half the log's height is added so that its top edge stays 92 below the window's top, just
    // under the status line, whatever height the log has.
    PanelArt::Place(log, {0.5f, 1}, kLogSize, {0, -92 - kLogSize.y / 2});
    OnlineArt::ShowBox(textures, log.AddComponent<engine::Image>(), OnlineArt::Box::Paper, kLogSize);
    // Clips the text to the paper; without it, older entries would run up over the title.
    log.AddComponent<engine::RectMask>();
    GameObject& output = PanelArt::FullScreen(log, "text");
    // On a stretched rectangle a negative size delta is an inset: the text gets 520 - 28 = 492 by
    // 300 - 20 = 280, a margin of 14 at the sides and 10 above and below.
    output.GetComponent<engine::RectTransform>()->SetSizeDelta({-28, -20});
    // The newest entry sits at the bottom; the oldest run off the top.
    chat.chatLogOutput = &output.AddComponent<engine::Text>();
    chat.chatLogOutput->SetFontSize(23);
    chat.chatLogOutput->SetColor(Color::Hex(0x3a2f6a));
    chat.chatLogOutput->SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Bottom);

    GameObject& input = scene.CreateObject("input", &window.transform());
    // Input and send button share a row 62 above the window's bottom. From the window's centre the
    // input spans -255 to 115 and the button 130 to 270, inside the half width of 280.
    PanelArt::Place(input, {0.5f, 0}, kInputSize, {-70, 62});
    OnlineArt::ShowBox(textures, input.AddComponent<engine::Image>(), OnlineArt::Box::Field, kInputSize);
    // A message within the character limit can still be wider than the field, so the text is
    // clipped to it.
    input.AddComponent<engine::RectMask>();
    engine::Text& typed = PanelArt::Label(input, "text", "", 24, {0.5f, 0.5f}, {kInputSize.x - 36, 64},
                                          {0, 0}, Color::Hex(0x24174f));
    typed.ClearEffects();
    typed.SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    // Has the same size, position and alignment as the typed text, so the hint stands exactly
    // where typing will begin.
    engine::Text& hint = PanelArt::Label(input, "placeholder", "<i>Type a message...</i>", 24, {0.5f, 0.5f},
                                         {kInputSize.x - 36, 64}, {0, 0}, Color::Hex(0x8a80a8));
    hint.ClearEffects();
    hint.SetAlignment(engine::HorizontalAlign::Left, engine::VerticalAlign::Middle);
    auto& field = input.AddComponent<engine::InputField>();
    field.SetTextComponent(&typed);
    field.SetPlaceholder(&hint);
    field.SetCharacterLimit(PvPOverlay::kMessageCharacters);
    // Enter sends, as the send button does.
    field.AddSubmitListener([&chat](const std::string&) { chat.SendMessage(); });
    chat.messageInput = &field;

    chat.sendMessageBttn = &PillButton(textures, window, "send", kSendSize, OnlineArt::PillColor::Green,
                                       {0.5f, 0}, {200, 62});
    engine::Text& send = PanelArt::Label(chat.sendMessageBttn->gameObject(), "label", "<b>SEND</b>", 30,
                                         {0.5f, 0.5f}, kSendSize, {0, 3});
    send.SetOutline(Color::Hex(0x1d6b12), 3.0f);
    // Only the click sound is attached here; sending is not part of this listener.
    chat.sendMessageBttn->AddListener([] { SoundManager::instance()->PlayAudioButton(); });
    return chat;
}

// Anchored to the top-right corner, so offsets are negative. The button is returned so that the
// caller can attach its action directly.
engine::Button& IconButton(GameObject& overlay, const char* name, const char* sprite, Vector2 at) {
    GameObject& o = overlay.scene().CreateObject(name, &overlay.transform());
    PanelArt::Place(o, {1, 1}, {OnlineArt::kIconButtonSize, OnlineArt::kIconButtonSize}, at);
    o.AddComponent<engine::Image>().SetSprite(sprite);
    return o.AddComponent<engine::Button>();
}

}  // namespace

PvPOverlay& PvPOverlay::Build(GameObject& parent) {
    // The parent must already be under a canvas, because the art is registered in that canvas's
    // texture library.
    engine::Canvas* canvas = engine::Canvas::Of(parent);
    engine::UiTextureLibrary& textures = canvas->textures();
    // Both art sets are registered before any widget below names one of their sprites.
    PanelArt::Register(textures);
    OnlineArt::Register(textures);
    GameObject& root = PanelArt::FullScreen(parent, "pvp");
    Badge(root);
    auto& overlay = root.AddComponent<PvPOverlay>();
    overlay.chat = &Chat(textures, root);
    // The screens are looked up at each press, not when the button is built, so they may be
    // created later; with none present, the press does nothing.
    IconButton(root, "leaderboard", OnlineArt::kTrophyButton, {-60, -250}).AddListener([] {
        if (OnlineScreens* screens = OnlineScreens::Instance()) screens->OpenLeaderboard();
    });
    IconButton(root, "lobby", OnlineArt::kLobbyButton, {-60, -360}).AddListener([] {
        if (OnlineScreens* screens = OnlineScreens::Instance()) screens->OpenLobby();
    });
    // Comes last, once the chat pointer is set, so that a disable callback raised here finds the
    // chat and folds it to zero for the first showing.
    root.SetActive(false);
    return overlay;
}

// Without a chat there is nothing to unfold, as when the component is enabled before Build has
// assigned the pointer.
void PvPOverlay::OnEnable() {
    if (!chat) return;
    engine::Transform& folded = chat->transform();
    // Ends any tween still running on this transform, so that two never write its scale at once.
    engine().tweens().Kill(&folded);
    // Starts from the current scale, zero after a disable, and the OutBack ease overshoots 1
    // slightly before settling there.
    engine().tweens().Scale(folded, 1.0f, kUnfoldSeconds).SetEase(engine::Ease::OutBack).SetRealTime();
}

// The tween is killed before the scale is zeroed; an unfold cut short by hiding could otherwise go
// on raising the scale of the hidden chat.
void PvPOverlay::OnDisable() {
    if (!chat) return;
    engine().tweens().Kill(&chat->transform());
    chat->transform().SetLocalScale(engine::Vector3::Zero());
}

#include "ui/NoticeBanner.h"

#include <string>

#include "core/PlayerNotices.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PanelArt.h"

NoticeBanner& NoticeBanner::Create(engine::GameObject& canvas) {
    engine::Scene& scene = canvas.scene();
    engine::GameObject& host = PanelArt::FullScreen(canvas, "notices");

    engine::GameObject& root = scene.CreateObject("notice", &host.transform());
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-40, 220});
    rect.SetAnchoredPosition({0, -40});
    root.AddComponent<engine::Image>().SetColor(engine::Color::Hex(0x1a1030, 0.97f));

    engine::GameObject& label = scene.CreateObject("text", &root.transform());
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({-40, -30 - kHintHeight});
    // Placed in the banner's rect, not at its pivot (the banner hangs from its top edge), above
    // the hint.
    labelRect.SetAnchoredPosition({0, kHintHeight / 2});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFontSize(30);
    text.SetWrap(true);
    text.SetRichText(false);
    text.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text.SetColor(engine::Color::Hex(0xffe27a));

    engine::GameObject& hint = scene.CreateObject("hint", &root.transform());
    auto& hintRect = hint.AddComponent<engine::RectTransform>();
    hintRect.SetAnchors({0, 0}, {1, 0});
    hintRect.SetPivot({0.5f, 0});
    hintRect.SetSizeDelta({-40, kHintHeight});
    hintRect.SetAnchoredPosition({0, 10});
    engine::Text& hintText = hint.AddComponent<engine::Text>();
    hintText.SetFontSize(22);
    hintText.SetRichText(false);
    hintText.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    hintText.SetColor(engine::Color::Hex(0xb8aee0));
    hintText.SetText("Tap to close");
    hintText.SetRaycastTarget(false);
    root.SetActive(false);

    NoticeBanner& banner = host.AddComponent<NoticeBanner>();
    banner.banner_ = &root;
    banner.text_ = &text;
    // The banner lies over the screens' top bars (back, switches): a tap puts it away at once
    // rather than holding those buttons for its whole showing.
    root.AddComponent<engine::Button>().AddListener([&banner] { banner.Dismiss(); });
    return banner;
}

void NoticeBanner::Dismiss() {
    if (banner_) banner_->SetActive(false);
}

void NoticeBanner::Update() {
    std::vector<std::string>& notices = PlayerNotices();
    if (!notices.empty()) {
        // Messages that come while one is shown join it.
        std::string message = banner_->activeSelf() ? text_->text() : std::string();
        for (const std::string& n : notices) message += (message.empty() ? "" : "\n") + n;
        notices.clear();
        text_->SetText(message);
        banner_->SetActive(true);
        // Real time: the message stays readable while a panel pauses the game.
        hideAt_ = engine().time().realtime() + kShowSeconds;
    } else if (banner_->activeSelf() && engine().time().realtime() >= hideAt_) {
        banner_->SetActive(false);
    }
}

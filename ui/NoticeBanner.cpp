/*
 * Builds a text box on the canvas and fills it with the messages waiting in ProgressNotices(),
 * joined by line breaks. Create makes the widgets and stores the label in text_, which Start needs
 * to show the message; Update then hides the object once real time reaches hideAt_.
 */
#include "ui/NoticeBanner.h"

#include <string>

#include "core/ProgressFile.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

NoticeBanner& NoticeBanner::Create(engine::GameObject& canvas) {
    engine::Scene& scene = canvas.scene();
    engine::GameObject& root = scene.CreateObject("notice", &canvas.transform());
    auto& rect = root.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-40, 220});
    rect.SetAnchoredPosition({0, -40});
    root.AddComponent<engine::Image>().SetColor(engine::Color::Hex(0x1a1030, 0.92f));

    engine::GameObject& label = scene.CreateObject("text", &root.transform());
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({-40, -30});
    engine::Text& text = label.AddComponent<engine::Text>();
    text.SetFontSize(30);
    text.SetWrap(true);
    text.SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Middle);
    text.SetColor(engine::Color::Hex(0xffe27a));

    NoticeBanner& banner = root.AddComponent<NoticeBanner>();
    banner.text_ = &text;
    return banner;
}

void NoticeBanner::Start() {
    std::vector<std::string>& notices = ProgressNotices();
    // With nothing to tell, the banner hides itself at once and hideAt_ is left unset.
    if (notices.empty()) {
        gameObject().SetActive(false);
        return;
    }
    std::string message;
    for (const std::string& n : notices) message += (message.empty() ? "" : "\n") + n;
    // notices is a reference to the list ProgressNotices() hands out, so clearing it here keeps a
    // later banner from showing the same messages again.
    notices.clear();
    text_->SetText(message);
    // Real time: the message stays readable while a panel pauses the game.
    hideAt_ = engine().time().realtime() + kShowSeconds;
}

void NoticeBanner::Update() {
    if (engine().time().realtime() >= hideAt_) gameObject().SetActive(false);
}

#include "ui/NoticeBanner.h"

#include <algorithm>

#include "core/PlayerNotices.h"
#include "engine/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/PanelArt.h"

namespace {

// Reference units of the 720 x 1280 canvas.
constexpr float kTop = 40.0f;     // from the top edge to the first card
constexpr float kBottom = 40.0f;  // what the stack leaves free at the bottom
constexpr float kSide = 20.0f;    // each side of a card
constexpr float kGap = 12.0f;     // between two cards
constexpr float kPadding = 22.0f;
constexpr float kFontSize = 28.0f;
constexpr float kHintSize = 20.0f;
constexpr float kHintHeight = 28.0f;
constexpr float kReferenceHeight = 1280.0f;
constexpr float kTextWidth = 720.0f - 2 * kSide - 2 * kPadding;

}  // namespace

NoticeBanner& NoticeBanner::Create(engine::GameObject& canvas) {
    engine::GameObject& host = PanelArt::FullScreen(canvas, "notices");
    return host.AddComponent<NoticeBanner>();
}

std::vector<std::string> NoticeBanner::Shown() const {
    std::vector<const Card*> shown;
    for (const Card& card : cards_)
        if (card.shown) shown.push_back(&card);
    std::sort(shown.begin(), shown.end(), [](const Card* a, const Card* b) { return a->order < b->order; });
    std::vector<std::string> texts;
    for (const Card* card : shown) texts.push_back(card->text->text());
    return texts;
}

NoticeBanner::Card& NoticeBanner::FreeCard() {
    for (Card& card : cards_)
        if (!card.shown) return card;
    engine::Scene& scene = gameObject().scene();
    Card card;
    card.root = &scene.CreateObject("notice", &transform());
    card.rect = &card.root->AddComponent<engine::RectTransform>();
    card.rect->SetAnchors({0, 1}, {1, 1});
    card.rect->SetPivot({0.5f, 1});
    card.root->AddComponent<engine::Image>().SetColor(engine::Color::Hex(0x1a1030, 0.97f));

    engine::GameObject& edge = scene.CreateObject("edge", &card.root->transform());
    auto& edgeRect = edge.AddComponent<engine::RectTransform>();
    edgeRect.SetAnchors({0, 0}, {0, 1});
    edgeRect.SetPivot({0, 0.5f});
    edgeRect.SetSizeDelta({6, 0});
    card.edge = &edgeRect;
    auto& edgeImage = edge.AddComponent<engine::Image>(engine::Color::Hex(0xffe27a));
    edgeImage.SetRaycastTarget(false);

    engine::GameObject& label = scene.CreateObject("text", &card.root->transform());
    auto& labelRect = label.AddComponent<engine::RectTransform>();
    labelRect.SetAnchors({0, 0}, {1, 1});
    // Inside the padding, above the hint.
    labelRect.SetSizeDelta({-2 * kPadding, -(2 * kPadding + kHintHeight)});
    card.label = &labelRect;
    card.text = &label.AddComponent<engine::Text>();
    card.text->SetFontSize(kFontSize);
    card.text->SetWrap(true);
    card.text->SetRichText(false);
    card.text->SetAlignment(engine::HorizontalAlign::Center, engine::VerticalAlign::Top);
    card.text->SetColor(engine::Color::Hex(0xffe27a));

    engine::GameObject& hint = scene.CreateObject("hint", &card.root->transform());
    auto& hintRect = hint.AddComponent<engine::RectTransform>();
    hintRect.SetAnchors({0, 0}, {1, 0});
    hintRect.SetPivot({0.5f, 0});
    hintRect.SetSizeDelta({-2 * kPadding, kHintHeight});
    card.hint = &hintRect;
    auto& hintText = hint.AddComponent<engine::Text>("tap to close", kHintSize);
    hintText.SetColor(engine::Color::Hex(0xa8a4c8));

    // A tap on the card closes it; the card's index stays valid as cards are only ever added.
    const size_t index = cards_.size();
    card.root->AddComponent<engine::Button>().AddListener([this, index] {
        Dismiss(cards_[index]);
        Layout();
    });
    card.root->SetActive(false);
    cards_.push_back(card);
    return cards_.back();
}

void NoticeBanner::Dismiss(Card& card) {
    card.shown = false;
    card.touchedAt.reset();
    card.root->SetActive(false);
}

float NoticeBanner::PixelsPerUnit() const {
    const float height = static_cast<float>(engine().viewport().height);
    return height > 0.0f ? height / kReferenceHeight : 1.0f;
}

void NoticeBanner::Layout() {
    std::vector<Card*> shown;
    for (Card& card : cards_)
        if (card.shown) shown.push_back(&card);
    std::sort(shown.begin(), shown.end(), [](const Card* a, const Card* b) { return a->order < b->order; });
    float top = kTop;
    for (Card* card : shown) top += card->height + kGap;

    // Waiting messages take a card while there is room below the others; the first always does.
    engine::Canvas* canvas = engine::Canvas::Of(gameObject());
    while (!waiting_.empty()) {
        Card& card = FreeCard();
        card.text->SetText(waiting_.front());
        float textHeight = canvas ? card.text->PreferredHeight(canvas->texts(), kTextWidth, PixelsPerUnit()) : 0.0f;
        textHeight = std::max(textHeight, kFontSize * 1.25f);
        const float height = textHeight + 2 * kPadding + kHintHeight;
        if (!shown.empty() && top + height > kReferenceHeight - kBottom) break;
        waiting_.pop_front();
        card.height = height;
        card.shown = true;
        card.order = shownCount_++;
        card.root->SetActive(true);
        shown.push_back(&card);
        top += height + kGap;
    }

    top = kTop;
    for (Card* card : shown) {
        card->rect->SetSizeDelta({-2 * kSide, card->height});
        card->rect->SetAnchoredPosition({0, -top});
        // Positions inside the card are taken through its size at the time, so after it.
        card->edge->SetAnchoredPosition({0, 0});
        card->label->SetAnchoredPosition({0, kHintHeight / 2});
        card->hint->SetAnchoredPosition({0, kPadding * 0.5f});
        top += card->height + kGap;
    }
}

void NoticeBanner::Update() {
    const double now = engine().time().realtime();
    // The first touch since a card appeared starts its time: until then nobody may have looked.
    const engine::Input& input = engine().input();
    bool touched = false;
    for (int i = 0; i < input.touchCount(); ++i)
        touched = touched || input.GetTouch(i).phase == engine::TouchPhase::Began;
    bool changed = false;
    for (Card& card : cards_) {
        if (!card.shown) continue;
        if (touched && !card.touchedAt) card.touchedAt = now;
        // Real time: a card stays readable while a panel pauses the game.
        if (card.touchedAt && now >= *card.touchedAt + kShowSeconds) {
            Dismiss(card);
            changed = true;
        }
    }
    std::vector<std::string>& notices = PlayerNotices();
    if (!notices.empty()) {
        waiting_.insert(waiting_.end(), notices.begin(), notices.end());
        notices.clear();
    }
    if (changed || !waiting_.empty()) Layout();
}

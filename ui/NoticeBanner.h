#pragma once

#include "engine/scene/Component.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

// Shows the messages the player must read (PlayerNotices: a save file that could not be read,
// progress that could not be saved, a second copy that saves nothing, a broken endless level
// left out) over every screen. Each message gets a card of its own, as tall as its wrapped text,
// the cards stacked from the top one under the other. A card stays until the player taps it, or
// until 10 s after the first touch anywhere since it appeared, so a message is never gone before
// someone could read it. Messages that do not fit on the screen wait for a card to go. The
// component lives on an object that stays active ("notices") so it sees messages that come
// later; the cards are its children, each named "notice" with its "text" and "hint".
class NoticeBanner : public engine::Component {
public:
    static constexpr float kShowSeconds = 10.0f;
    // Builds the banner's host under the given canvas object.
    static NoticeBanner& Create(engine::GameObject& canvas);

    // The messages on screen, top first.
    std::vector<std::string> Shown() const;

protected:
    void Update() override;

private:
    struct Card {
        engine::GameObject* root = nullptr;
        engine::RectTransform* rect = nullptr;
        engine::RectTransform* edge = nullptr;
        engine::RectTransform* label = nullptr;
        engine::RectTransform* hint = nullptr;
        engine::Text* text = nullptr;
        float height = 0.0f;
        bool shown = false;
        std::optional<double> touchedAt;  // real time of the first touch since it appeared
        int order = 0;                    // when it was shown, for the stacking
    };

    Card& FreeCard();
    void Dismiss(Card& card);
    // Shows waiting messages while they fit and stacks the cards from the top.
    void Layout();
    float PixelsPerUnit() const;

    std::deque<std::string> waiting_;
    std::deque<Card> cards_;  // reused, and only ever added to: references to a card stay good
    int shownCount_ = 0;
};

#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class UiTextureLibrary;
}  // namespace engine

// The look every screen and panel shares: the card a panel sits on, the glossy buttons, the
// switches and the small icons, drawn once per canvas, and the builders that lay them out.
// Sizes and positions are in the 720 x 1280 canvas units.
class PanelArt {
public:
    enum class ButtonColor { Green, Orange, Blue, Red };

    // Idempotent: every picture below, registered into this canvas's library.
    static void Register(engine::UiTextureLibrary& textures);

    static std::string ButtonSprite(ButtonColor color, bool narrow = false);
    static constexpr const char* kPauseIcon = "ui/pause";
    static constexpr const char* kCoinIcon = "ui/coin";
    static constexpr const char* kSwitchOn = "ui/switch_on";
    static constexpr const char* kSwitchOff = "ui/switch_off";
    static constexpr const char* kWarningStripes = "ui/warning_stripes";
    static constexpr const char* kWarningSign = "ui/warning_sign";
    // The mission marks: met and failed.
    static constexpr const char* kMarkMet = "ui/mark_met";
    static constexpr const char* kMarkFailed = "ui/mark_failed";
    static constexpr const char* kStar = "ui/star";
    static constexpr const char* kStarEmpty = "ui/star_empty";
    static constexpr const char* kBoxClosed = "ui/box_closed";
    static constexpr const char* kBoxOpen = "ui/box_open";
    static constexpr const char* kGlow = "ui/glow";

    // An element under `parent`: anchored at `anchor` (0..1 of the parent), `size` big, its
    // centre `at` from the anchor.
    static engine::RectTransform& Place(engine::GameObject& element, engine::Vector2 anchor,
                                        engine::Vector2 size, engine::Vector2 at);
    // A child covering the whole parent.
    static engine::GameObject& FullScreen(engine::GameObject& parent, const std::string& name);
    static engine::Text& Label(engine::GameObject& parent, const std::string& name,
                               const std::string& text, float fontSize, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 at,
                               engine::Color color = engine::Color::White());
    // A button with a centred bold caption; its path is the parent's path + "/" + name.
    static engine::Button& TextButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& caption, ButtonColor color,
                                      engine::Vector2 anchor, engine::Vector2 at, bool narrow = false);
    // A panel: a full-screen dimmer that swallows touches, with a card in the middle.
    // Returns the card, a child of the dimmer object `panel`.
    // The card is one small picture shown sliced, so its corners stay round at any size.
    static engine::GameObject& Card(engine::UiTextureLibrary& textures, engine::GameObject& panel,
                                    engine::Vector2 size, const std::string& title);

    // The card's picture alone, on an image of any size: for cards that sit on a screen, not a panel.
    static void ShowCard(engine::UiTextureLibrary& textures, engine::Image& image);
    // A round icon button (MenuArt's icons) with its path parent + "/" + name.
    static engine::Button& IconButton(engine::GameObject& parent, const std::string& name,
                                      const std::string& sprite, engine::Vector2 anchor, engine::Vector2 at,
                                      float size = 104.0f);

    static constexpr float kButtonWidth = 380.0f;
    static constexpr float kButtonHeight = 110.0f;
    // Two of these fit side by side on a card.
    static constexpr float kNarrowButtonWidth = 270.0f;
};

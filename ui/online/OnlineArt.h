#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Image;
class UiTextureLibrary;
}  // namespace engine

// The pictures of the online screens, drawn in code in the look of the other panels
// (ui/PanelArt): the stand-in avatar, the round icon buttons, the chat pill, the match badge,
// the online marks and the boxes the chat and the leaderboard rows sit in.
class OnlineArt {
public:
    // Idempotent: every fixed-size picture below, into this canvas's library.
    static void Register(engine::UiTextureLibrary& textures);

    // A pilot's silhouette in a ring, 100 x 100: a row's picture until the real one arrives.
    static constexpr const char* kAvatar = "online/avatar";
    static constexpr const char* kTrophyButton = "online/trophy_button";
    static constexpr const char* kLobbyButton = "online/lobby_button";
    static constexpr const char* kChatIcon = "online/chat_icon";
    static constexpr const char* kDotOnline = "online/dot_online";
    static constexpr const char* kDotOffline = "online/dot_offline";
    static constexpr const char* kBadge = "online/badge";

    static constexpr float kIconButtonSize = 96.0f;

    // A glossy pill of this size (the chat's buttons), drawn once per size and colour.
    enum class PillColor { Blue, Green };
    static std::string Pill(engine::UiTextureLibrary& textures, engine::Vector2 size,
                            PillColor color = PillColor::Blue);
    // A rounded box of this size on the image: a framed window, a raised row, a sunken dark
    // inset for text, light paper (the chat log) or a text field. The window, the inset and the
    // paper are one small picture each, shown sliced at any size; the row (its gloss follows its
    // height) and the field (its rounding does) are drawn once per size.
    enum class Box { Window, Row, Inset, Paper, Field };
    static void ShowBox(engine::UiTextureLibrary& textures, engine::Image& image, Box look, engine::Vector2 size);
};

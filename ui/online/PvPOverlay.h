#pragma once

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

class ChatManager;

// The play screen's online overlay (GamePlayManager::goPvP), shown only in PvP: the match badge,
// the match chat, and the ways to the lobby and the leaderboard. The chat is folded away
// (scale 0) while no match shows it and unfolds each time the overlay appears.
class PvPOverlay : public engine::Component {
public:
    static constexpr float kUnfoldSeconds = 0.35f;
    // Most characters a chat message holds.
    static constexpr size_t kMessageCharacters = 50;

    ChatManager* chat = nullptr;

    // Builds the overlay, inactive, as the child "pvp" of an element of the play screen's
    // heads-up display (before the panels, so they cover it); its widget paths are listed in
    // docs/online.md.
    static PvPOverlay& Build(engine::GameObject& parent);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

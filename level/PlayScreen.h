#pragma once

namespace engine {
class GameObject;
}

class GamePlayManager;

// The play screen as the main scene holds it: the scrolling ground, the wave director and the
// spawner, the ship, the heads-up display with the pause button, the boss warning and the
// in-play panels. docs/play-screen.md lists the widget paths scripts click.
class PlayScreen {
public:
    // Builds into `screen` (inactive until the shell first shows it) and returns its manager.
    static GamePlayManager& Build(engine::GameObject& screen);
};

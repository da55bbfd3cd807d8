#pragma once

namespace engine {
class GameObject;
}

class HomeManager;

// The home screen as the main scene holds it: the sky, the animated title, the best scores, the
// three mode buttons, settings, rate and more games, and their pop-ups. docs/menus.md lists the
// widget paths scripts click.
class HomeScreen {
public:
    // Builds into `screen` (inactive until the shell first shows it) and returns its manager.
    static HomeManager& Build(engine::GameObject& screen);
};

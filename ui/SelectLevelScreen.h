#pragma once

namespace engine {
class GameObject;
}

class SelectLevelData;
class SelectLevelManager;

// The level-select screen as the main scene holds it: the top bar, the strip of the six worlds'
// level buttons (Classic) or the endless panel (Endless, PvP), the ship picker and the purchase
// question. docs/menus.md lists the widget paths scripts click.
class SelectLevelScreen {
public:
    // Builds into `screen` (inactive until the shell first shows it) and returns its manager.
    // The strip's parts are handed to the progress store, which runs the strip.
    static SelectLevelManager& Build(engine::GameObject& screen, SelectLevelData& store);
};

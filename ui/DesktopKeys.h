#pragma once

#include "engine/scene/Component.h"

class GamePlayManager;
class HomeManager;
class SelectLevelManager;

// The desktop's keys and gamepad buttons beyond steering. In play, pause (P, start) and back
// (Escape, the gamepad's back button) open the pause panel and close it again; on the menus back
// goes one screen back, closing an open pop-up first, and on the home screen asks before quitting.
class DesktopKeys : public engine::Component {
public:
    HomeManager* home = nullptr;
    SelectLevelManager* select = nullptr;
    GamePlayManager* play = nullptr;

protected:
    // Every frame: the actions pressed in it.
    void Update() override;

private:
    void TogglePause();
};

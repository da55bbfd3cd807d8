#pragma once

#include "core/SceneGame.h"

namespace engine {
class Text;
}

class EffectHome;
class PanelUI;

// The home screen: the best scores and the current classic level, the title animation, the
// three mode buttons, settings, rate and the links to the publisher's other games.
class HomeManager : public SceneGame {
public:
    engine::Text* txtHiScoreChallenge = nullptr;
    engine::Text* txtCurrentMapChallenge = nullptr;
    engine::Text* txtHiScoreInfinity = nullptr;
    EffectHome* effectHome = nullptr;
    // The screen's pop-ups, closed one at a time by the back key before it asks to quit.
    PanelUI* panelSetting = nullptr;
    PanelUI* panelMore = nullptr;
    PanelUI* panelQuit = nullptr;
    // The saved coin total, shown beside the title (coins are spent on the next screen).
    engine::Text* txtCoin = nullptr;

    void Init() override;
    void OnClickPvP() {}
    // The back key on the home screen: closes the open pop-up, else asks before quitting.
    void OnBack();

protected:
    // Each time the screen is shown: the banner.
    void OnEnable() override;
};

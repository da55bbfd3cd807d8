#pragma once

#include "ui/PanelUI.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

class PanelDeafeated;

// The continue offer shown after the ship is destroyed: in Classic the player may watch a video
// or use coins to revive in place; otherwise it steps aside for the defeat panel at once.
class PanelMoreLive : public PanelUI {
public:
    static constexpr float kShownTime = 6.0f;

    engine::Text* txtCoin = nullptr;
    engine::Text* txtTime = nullptr;
    engine::Button* btnShowVideo = nullptr;
    float time = 0.0f;
    PanelDeafeated* panelDeafeated = nullptr;

    PanelMoreLive() { _state = StateGamePlay::DEAFEAT; }

    float _Time() const { return time; }
    void _Time(float value);

    void ShowPanelDefeat();
    void OnClickWatchVideo();
    void HoiSinh(bool completed);
    void OnClickSkip();
    void OnClickUseCoin(engine::Text* text);
    bool CheckCoin(int amount) const;

protected:
    void Start() override;
    void OnEnable() override;
};

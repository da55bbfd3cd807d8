#pragma once

#include <array>
#include <string>
#include <vector>

#include "ui/PanelUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class EffectComplete;

// The mission summary of a won level: it records the result, counts up the run's score and
// coins, shows the stars one by one and lets the player open one reward box.
class PanelComplete : public PanelUI {
public:
    static constexpr const char* TEXT_SCORE = "SCORE: {0}";
    static constexpr const char* TEXT_COIN = "COIN: {0}";
    static constexpr int kRewardStep = 30;
    static constexpr float kBoxFadeSeconds = 0.3f;
    static constexpr float kRewardFontSize = 30.0f;

    engine::Text* txtScore = nullptr;
    engine::Text* txtCoin = nullptr;
    std::vector<engine::Image*> boxs;
    // [0] closed, [1] open.
    std::array<std::string, 2> spritesBoxs;
    engine::Text* txtValue = nullptr;
    EffectComplete* effectComplete = nullptr;
    engine::GameObject* openBox = nullptr;
    int score = 0;
    std::array<engine::Image*, 3> stars{};
    int coin = 0;
    engine::Text* txtStars = nullptr;
    // [0] mission failed, [1] mission met.
    std::array<std::string, 2> spriteStars;
    // The "Pick a reward box" line, shown until a box is opened.
    engine::Text* txtPickBox = nullptr;

    void OnComplete();
    void OpenBox(engine::Image* img);

protected:
    void OnEnable() override;
};

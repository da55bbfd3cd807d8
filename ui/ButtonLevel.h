#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "ui/SelectLevelRecords.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One level's button on the strip: its picture, number and stars show whether it is open and
// how well it was flown; the selected one pulses.
class ButtonLevel : public engine::Component {
public:
    static constexpr float kPopDelay = 0.1f;
    static constexpr float kPopSeconds = 0.5f;
    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.2f;

    int _idMap = 0;
    int _idLevel = 0;
    engine::Image* imgButton = nullptr;
    engine::Button* btn = nullptr;
    std::array<engine::Image*, 3> Stars{};
    engine::GameObject* trnStar = nullptr;
    SelectLevel::Level* level = nullptr;
    // The level's number on the badge; hidden while the level is locked.
    engine::Text* txtNumber = nullptr;

    void OnClick();
    void SetSelect(bool isSelect);
    void SetUnSelect();

protected:
    // Each time the strip is shown: the button pops in, and shows the selected level.
    void OnEnable() override;
    // Binds the button and links it to its record in the progress store.
    void Start() override;

private:
    void ShowState();
    engine::Tween pulse_;
};

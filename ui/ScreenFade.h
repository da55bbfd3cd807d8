#pragma once

#include "core/Enums.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

// The short transition between screens: each time the shell switches to another screen the
// picture comes up out of the dark. It takes no touches, and runs on real time, so a screen
// entered with the game stopped still fades in.
class ScreenFade : public engine::Component {
public:
    static constexpr float kSeconds = 0.3f;

    engine::Image* veil = nullptr;

protected:
    // Every frame: notices a switch and fades the veil out.
    void Update() override;

private:
    bool seen_ = false;
    StateScene shown_ = StateScene::HOME;
    float left_ = 0.0f;
};

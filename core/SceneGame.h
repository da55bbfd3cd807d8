#pragma once

#include <functional>

#include "core/Enums.h"
#include "engine/scene/Component.h"

// Base of the three screens. Screens are never destroyed; switching only activates and hides.
class SceneGame : public engine::Component {
public:
    StateScene _stageScene = StateScene::HOME;

    // Calls the callback (if any), then activates the screen's object.
    void Activate(const std::function<void()>& callback);
    // Refreshes the screen's texts; each screen overrides it.
    virtual void Init() {}
    void Hide();
};

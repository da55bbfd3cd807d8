#pragma once

#include "engine/scene/Component.h"

// The start-up scene's only behaviour: half a second after its first frame, load "Main".
class StartGame : public engine::Component {
public:
    void LoadGame();

protected:
    void Start() override;
};

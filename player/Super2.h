#pragma once

#include "player/Super.h"

namespace engine {
class GameObject;
}

// The second character's super: one blast at once, under a storm of lightning that strikes the
// whole field for 2 s.
class Super2 : public Super {
public:
    static constexpr float kStormSeconds = 2.0f;

    engine::GameObject* eff1 = nullptr;

    void Init() override;

protected:
    void OnClearField() override;
};

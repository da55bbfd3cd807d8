#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace engine {
class ScrollingBackground;
}

// The ground under the play field: one picture per world that scrolls down the screen forever.
class MoveBackground : public engine::Component {
public:
    struct Settings {
        // One picture per world, in world order.
        std::vector<std::string> ArrMaterialBackground;
        engine::ScrollingBackground* MeshRendererBackground = nullptr;
    };

    static constexpr float kSecondsPerPicture = 5.0f;
    static constexpr int kSortingOrder = -10;
    // World units of ground drawn beyond the field on each side, more than the strongest camera
    // shake (a super's, 1 unit) moves the view.
    static constexpr float kShakeBleed = 1.25f;

    Settings _settings;
    float delta = 0.0f;

    // Classic: world `id`, 1-based, clamped to the pictures there are.
    void Init(int id);
    // Endless and PvP: any world at random.
    void Init();

    // The background as the play screen holds it, with the six worlds.
    static engine::Prefab Template();

protected:
    // The designer's fields are in place by the first frame, not yet when the component is added.
    void Start() override;
    void Update() override;

private:
    void Show(int index);
};

/*
 * Scrolls a textured quad by moving its vertical texture offset each frame, and swaps the picture
 * when a world is chosen. Template puts the quad and this component on one object and links them
 * through _settings; both Init overloads pick an index and hand it to Show.
 */
#include "level/MoveBackground.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/random/Random.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/ScrollingBackground.h"
#include "engine/scene/GameObject.h"
#include "level/Backgrounds.h"

engine::Prefab MoveBackground::Template() {
    return engine::Prefab("background", [](engine::GameObject& root) {
        auto& quad = root.AddComponent<engine::ScrollingBackground>();
        // The camera shakes (a ship's explosion, a super) must show more ground, never the black
        // around the field.
        quad.SetBleed({kShakeBleed, kShakeBleed});
        auto& background = root.AddComponent<MoveBackground>();
        background._settings.ArrMaterialBackground = Backgrounds::Ids();
        background._settings.MeshRendererBackground = &quad;
    });
}

void MoveBackground::Start() {
    if (_settings.MeshRendererBackground)
        _settings.MeshRendererBackground->SetSortingOrder(kSortingOrder);
}

void MoveBackground::Update() {
    // The offset is a fraction of the picture: a 0.1 second frame adds 0.02, and a full pass takes
    // 5 seconds.
    delta += engine().time().deltaTime() / kSecondsPerPicture;
    if (delta > 1.0f) delta = 0.0f;
    if (_settings.MeshRendererBackground) _settings.MeshRendererBackground->SetOffset({0.0f, delta});
}

void MoveBackground::Init(int id) {
    int count = static_cast<int>(_settings.ArrMaterialBackground.size());
    if (count == 0) return;
    // With six pictures, id 1 gives index 0, id 9 gives 5 and id 0 gives 0.
    Show(std::clamp(id - 1, 0, count - 1));
}

void MoveBackground::Init() {
    int count = static_cast<int>(_settings.ArrMaterialBackground.size());
    if (count == 0) return;
    Show(engine().random().Range(0, count - 1));
}

// The index must be in range, so both callers return early on an empty list. The texture is
// ensured before the quad is given its id.
void MoveBackground::Show(int index) {
    const std::string& id = _settings.ArrMaterialBackground[static_cast<size_t>(index)];
    Backgrounds::Ensure(engine().renderWorld().textures(), id);
    if (!_settings.MeshRendererBackground) return;
    _settings.MeshRendererBackground->SetTexture(id);
    // Only the offset is reset: the running scroll value carries on from where it was.
    _settings.MeshRendererBackground->SetOffset({0.0f, 0.0f});
}

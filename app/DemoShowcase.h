#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class ParticleBurst;
class ScrollingBackground;
class TextureLibrary;
}  // namespace engine

namespace app {

// What the home screen shows until the game's own screens are built: the engine at work. A ship
// drawn in code bobs on a tween over a scrolling starfield, a skeleton plays its animation and
// bursts sparks on its events, coins fall under physics and burst when they touch the ship, and
// a button with a tagged title plays the click sound and shakes the camera.
class DemoShowcase : public engine::Component {
public:
    // Builds the showcase under the screen object; camera is the scene's main camera.
    static DemoShowcase& Create(engine::GameObject& screen, engine::Camera& camera);
    // Idempotent: its pictures, which its skeleton names.
    static void RegisterArt(engine::TextureLibrary& textures);

protected:
    void Start() override;
    void Update() override;

private:
    void DropCoin();

    engine::Camera* camera_ = nullptr;
    engine::ScrollingBackground* background_ = nullptr;
    engine::ParticleBurst* sparks_ = nullptr;
    engine::GameObject* coinPrototype_ = nullptr;
    float coinTimer_ = 0.0f;
    int coinIndex_ = 0;
};

}  // namespace app

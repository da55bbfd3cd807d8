#pragma once

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

// What the picture tests (WS_ART_DIR) draw into: a 720 x 1280 offscreen portrait frame with the
// game's letterbox and a main camera, as the window shows the field.
class ArtStage {
public:
    explicit ArtStage(engine::Engine& engine) {
        engine.SetViewport(engine::Viewport::Letterbox(720, 1280));
        engine.SetRenderer(&renderer_);
        camera_ = &engine.scene().CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera_->transform().SetPosition({0, 0, -10});
    }

    engine::Camera& camera() { return *camera_; }

    // The last frame drawn.
    engine::Bitmap Pixels() { return engine::ReadRenderedPixels(target_.renderer()); }

private:
    engine::OffscreenTarget target_{720, 1280};
    engine::SdlRenderer renderer_{target_.renderer()};
    engine::Camera* camera_ = nullptr;
};

#include "ui/SharedPictures.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

SharedPictures::SharedPictures() {
    // The scene, and this library with it, goes before the engine's painters.
    if (engine::Engine::HasCurrent()) textures.SetPainters(&engine::Engine::Current().painters());
}

void SharedPictures::Use(engine::Canvas& canvas) {
    std::vector<SharedPictures*> found;
    canvas.gameObject().scene().FindObjectsOfType(found, true);
    if (!found.empty()) canvas.SetTextureLibrary(&found.front()->textures);
}

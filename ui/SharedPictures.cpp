#include "ui/SharedPictures.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

void SharedPictures::Use(engine::Canvas& canvas) {
    std::vector<SharedPictures*> found;
    canvas.gameObject().scene().FindObjectsOfType(found, true);
    if (!found.empty()) canvas.SetTextureLibrary(&found.front()->textures);
}

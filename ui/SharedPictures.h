#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiTextureLibrary.h"

namespace engine {
class Canvas;
}

// The one picture library of the main scene's canvases. The home, level-select, play and online
// screens show the same buttons, icons, stars and title art; with a library each, every one of
// them was painted and kept once per screen. Made first in the main scene, so it outlives the
// canvases that draw from it.
class SharedPictures : public engine::Component {
public:
    // Paints on the engine's painters, as a canvas's own library does.
    SharedPictures();

    engine::UiTextureLibrary textures;

    // Points the canvas at its scene's shared library, if the scene has one; a canvas built on
    // its own (a test, a tool) keeps a library of its own. Call before registering anything.
    static void Use(engine::Canvas& canvas);
};

#pragma once

namespace engine {
class TextureLibrary;
}  // namespace engine

// The bosses' pictures, drawn in code with cairo: every part their skeletons name ("boss1/hull",
// "boss3/hand", ...), their projectiles, and the glows, bubbles and sparks they share ("boss/glow",
// "boss/shield", ...). Parts are drawn in field units at kPixelsPerUnit, light from the upper left.
class BossLook {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    // Idempotent: every boss picture.
    static void RegisterArt(engine::TextureLibrary& textures);
};

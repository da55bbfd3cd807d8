#pragma once

#include "engine/render/Bitmap.h"

#include <string>

struct SDL_Renderer;

namespace engine {

// What the renderer has drawn so far in this frame, as straight RGBA. Call it before presenting:
// after a present the contents of an accelerated renderer are undefined. Returns an empty image
// when the pixels cannot be read.
Bitmap ReadRenderedPixels(SDL_Renderer* renderer);

// Writes the image as a PNG file; false when the image is empty or the file cannot be written.
bool WritePng(const Bitmap& image, const std::string& path);

}  // namespace engine

#pragma once

#include <string>
#include <vector>

namespace engine {
struct Bitmap;
class TextureLibrary;
}

// The six world grounds, painted in code: seen from above, vertically seamless, and kept low in
// contrast so that bright bullets stay readable over them.
namespace Backgrounds {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Texture ids in world order: FOREST, JUNGLE, SKY ISLAND, DESERT, ICE WORLD, DESERT ISLAND.
const std::vector<std::string>& Ids();
// The world's display name, by 0-based world index.
const std::vector<std::string>& Names();

// The picture of world `index` (0-based), freshly painted.
engine::Bitmap Paint(int index);

// Registers the picture with that id if it is one of the six and not registered yet, painted on
// the library's painters; painting takes a noticeable moment, so only the worlds that are shown
// get painted.
void Ensure(engine::TextureLibrary& textures, const std::string& id);
void RegisterAll(engine::TextureLibrary& textures);
// Starts painting world `world`'s ground (1-based, as the level select counts worlds) on the
// library's painters when its world is chosen, so that the first frame of its level finds it
// painted. Out-of-range worlds are ignored.
void PaintAhead(engine::TextureLibrary& textures, int world);

}  // namespace Backgrounds

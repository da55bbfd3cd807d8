#pragma once

#include <functional>
#include <string_view>

namespace engine {
class ImagePainter;
class TextureLibrary;
}

// The three hulls, their engine flames, the main guns' projectiles and the hit sparks, painted in
// code. Ships are drawn nose up, about 1.2 world units wide.
namespace ShipArt {

constexpr std::string_view kInterceptor = "ship/interceptor";
constexpr std::string_view kGunship = "ship/gunship";
constexpr std::string_view kFighter = "ship/fighter";
constexpr std::string_view kExhaustCyan = "ship/exhaust_cyan";
constexpr std::string_view kExhaustViolet = "ship/exhaust_violet";
constexpr std::string_view kExhaustAmber = "ship/exhaust_amber";
constexpr std::string_view kBeamMuzzle = "bullet/player2_muzzle";
constexpr std::string_view kBeamImpact = "bullet/player2_impact";
constexpr std::string_view kSpark = "bullet/player_spark";

// Paints and registers every picture not registered yet; calling it again does nothing.
void Register(engine::TextureLibrary& textures);

// One of the pictures above at `scale` times its field size, for screens that show a ship larger
// than it flies (the level-select screen's ship views): its size and the painting that draws it on
// a clear painter of that size (it holds nothing but constant data, so any thread may run it).
struct Picture {
    int width = 0;
    int height = 0;
    std::function<void(engine::ImagePainter&)> paint;
};
// Throws std::invalid_argument for an id that is not one of the pictures above.
Picture Scaled(std::string_view id, float scale = 1.0f);

}  // namespace ShipArt

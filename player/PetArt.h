#pragma once

#include <string_view>

namespace engine {
class TextureLibrary;
}

// The two pets' bodies, their shots, their muzzle flash and the ice that holds a frozen enemy,
// painted in code. The pets are drawn nose up, about 0.6 units across: the first a mint-green
// scout with a big cyan eye, the second a violet frost drone with an ice crystal for a crown.
namespace PetArt {

constexpr std::string_view kBody[] = {"pet/pet1_body", "pet/pet2_body"};
constexpr std::string_view kPod[] = {"pet/pet1_pod", "pet/pet2_pod"};
constexpr std::string_view kShot[] = {"bullet/pet1", "bullet/pet2"};
constexpr std::string_view kMuzzle = "pet/muzzle";
constexpr std::string_view kIce = "pet/ice_block";

// Idempotent.
void Register(engine::TextureLibrary& textures);

}  // namespace PetArt

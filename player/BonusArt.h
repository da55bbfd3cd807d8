#pragma once

#include <string_view>

namespace engine {
class TextureLibrary;
class UiTextureLibrary;
}  // namespace engine

// The bonus weapons' projectiles, the aura's rings, the bomb's glow, the wing and the heads-up
// display's time bar, painted in code. Each weapon has its own colour and shape, so it reads at a
// glance: gold flame darts, cyan plasma orbs, green vipers, red spiked mines, a golden wave.
namespace BonusArt {

constexpr std::string_view kShot1 = "bullet/bonus1";
constexpr std::string_view kShot2 = "bullet/bonus2";
constexpr std::string_view kAuraRing = "bonus/aura_ring";
constexpr std::string_view kShot3 = "bullet/bonus3";
constexpr std::string_view kBomb = "bullet/bonus4";
constexpr std::string_view kBombGlow = "bonus/bomb_glow";
constexpr std::string_view kFragment = "bullet/bonus4_1";
constexpr std::string_view kWave = "bullet/bonus5";
constexpr std::string_view kWaveGlow = "bonus/wave_glow";
// Drawn white: the skeleton's tint gives it the character's wing colour.
constexpr std::string_view kWing = "bonus/wing";
// The heads-up display's pill and its fill, drawn white and tinted per weapon.
constexpr std::string_view kPill = "ui/bonus_pill";

// Idempotent.
void Register(engine::TextureLibrary& textures);
void RegisterUi(engine::UiTextureLibrary& textures);

}  // namespace BonusArt

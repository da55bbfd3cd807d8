#pragma once

#include <string_view>

namespace engine {
class TextureLibrary;
class UiTextureLibrary;
}  // namespace engine

// The supers' light and rockets in the field, and the special-shot button's pictures, painted in
// code. The light is drawn white and tinted per super.
namespace SuperArt {

// A soft disc of light 16 units across: the screen-filling flashes.
constexpr std::string_view kFlare = "super/flare";
// A thin bright ring 4 units across: the shock rings.
constexpr std::string_view kRing = "super/ring";
// A spiky core of light: the first super's charge.
constexpr std::string_view kCharge = "super/charge";
constexpr std::string_view kRocket = "super/rocket";
constexpr std::string_view kFireball = "super/fireball";

// One dial picture per character, by TypeCharacter, and the count's badge.
constexpr std::string_view kButtons[] = {"ui/super1", "ui/super2", "ui/super3"};
constexpr std::string_view kBadge = "ui/super_badge";

// Idempotent.
void Register(engine::TextureLibrary& textures);
void RegisterUi(engine::UiTextureLibrary& textures);

}  // namespace SuperArt

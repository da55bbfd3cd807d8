#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {
class UiTextureLibrary;
}

// The pictures of the home and level-select screens, painted in code in the family of PanelArt:
// the title with its two storm rotors, the home sky, the six worlds of the level strip, the level
// badges, the round icon buttons, the ship picker's dots, bars and price tag, and the icons of the
// publisher's other games. Sizes are in the 720 x 1280 canvas units.
class MenuArt {
public:
    // Idempotent: every picture below but the worlds (and PanelArt's), registered into this
    // canvas's library.
    static void Register(engine::UiTextureLibrary& textures);
    // Only the round icon buttons (and PanelArt's): for canvases beyond the menus.
    static void RegisterIcons(engine::UiTextureLibrary& textures);
    // The six worlds' backdrops, for the canvas that shows the strip.
    static void RegisterWorlds(engine::UiTextureLibrary& textures);
    // Only the title and its backdrop, cheap enough for the start-up scene.
    static void RegisterMark(engine::UiTextureLibrary& textures);

    static constexpr const char* kLogo = "menu/logo";
    static constexpr const char* kRotor = "menu/rotor";
    static constexpr const char* kHomeSky = "menu/home_sky";
    static constexpr const char* kLevelOpen = "menu/level_open";
    static constexpr const char* kLevelLocked = "menu/level_locked";
    static constexpr const char* kSelectRing = "menu/select_ring";
    static constexpr const char* kGate = "menu/gate";
    static constexpr const char* kDotOn = "menu/dot_on";
    static constexpr const char* kDotOff = "menu/dot_off";
    static constexpr const char* kBar = "menu/bar";
    static constexpr const char* kPill = "menu/pill";
    static constexpr const char* kTag = "menu/tag";
    static constexpr const char* kPedestal = "menu/pedestal";
    static constexpr const char* kInfinity = "menu/infinity";
    static constexpr const char* kSwords = "menu/swords";
    static constexpr const char* kTile = "menu/tile";
    // Round icon buttons, 104 across.
    static constexpr const char* kIconBack = "menu/icon_back";
    static constexpr const char* kIconSettings = "menu/icon_settings";
    static constexpr const char* kIconRate = "menu/icon_rate";
    static constexpr const char* kIconMore = "menu/icon_more";
    static constexpr const char* kIconClose = "menu/icon_close";
    static constexpr const char* kIconPrev = "menu/icon_prev";
    static constexpr const char* kIconNext = "menu/icon_next";
    static constexpr const char* kIconHome = "menu/icon_home";
    static constexpr float kIconSize = 104.0f;

    // The level strip: six worlds side by side, each its own backdrop, levels on a zig-zag trail.
    static constexpr float kStripHeight = 420.0f;
    static constexpr float kLevelSize = 112.0f;
    static std::string WorldSprite(int idMap);
    // Width of a world holding `levels` buttons, and the centre of its k-th button (from 0),
    // from the world's left edge and the strip's middle line (+y up).
    static float WorldWidth(int levels);
    static engine::Vector2 LevelPlace(int k);

    // The publisher's other games linked from the "more" panel; each icon is named after the
    // game's store identifier, and only these identifiers are ever opened.
    struct OtherGame {
        const char* id;
        const char* title;
    };
    static const std::vector<OtherGame>& OtherGames();
};

/*
 * Wraps SDL's name for the running platform in a view.
 */
#include "engine/platform/PlatformInfo.h"

#include <SDL.h>

namespace engine {

std::string_view PlatformInfo::Name() { return SDL_GetPlatform(); }

}  // namespace engine

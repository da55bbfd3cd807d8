#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicFile.h"

#include <string>

namespace engine {

// Renders a track into one clip that loops without a seam: notes ringing past the end of the loop
// wrap round onto its start, and the echo and reverb run over the loop twice, keeping the second
// pass, so their tails from the end are already sounding when the loop begins again. The master
// bus ends in the soft limiter, so no sample reaches 0.99.
AudioClip RenderMusic(const MusicDef& music, std::string name);

}  // namespace engine

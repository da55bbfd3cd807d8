/*
 * Draws 0 or 1 from the engine's random stream; 0 arms it.
 */
#include "enemies/Enemy3.h"

#include "engine/scene/Transform.h"
#include "engine/Engine.h"
#include "engine/random/Random.h"

bool Enemy3::Armed() { return engine().random().Range(0, 1) == 0; }

#pragma once

#include "enemies/EnemyRest.h"

// The drifting mine: it moves and rests and never fires; its danger is its body. On a path it
// only idles.
class Enemy11 : public EnemyRest {};

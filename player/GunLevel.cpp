/*
 * Maps _countBullet to a table index: with 5 levels, 9 gives 4.
 */
#include "player/GunLevel.h"

#include <algorithm>

#include "player/PlayerController.h"

int GunLevel(int levels) {
    return std::clamp(PlayerController::instance()->_countBullet - 1, 0, levels - 1);
}

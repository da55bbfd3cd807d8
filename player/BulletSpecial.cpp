/*
 * Starting sets the given id and refills the count to kStartShots.
 */
#include "player/BulletSpecial.h"

void BulletSpecial::Init(int id) {
    SetId(id);
    SetCount(kStartShots);
}

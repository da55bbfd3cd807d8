/*
 * Sets the character's id and refills the count, whatever was left.
 */
#include "player/SuperButton.h"

void BulletSpecial::Init(int id) {
    SetId(id);
    SetCount(kStartShots);
}

/*
 * Looks up a kind's health, using its enum value as index.
 */
#include "level/DataMap.h"

int DataMap::GetHealthEnemy(TypeEnemy kind) const {
    return lsDataInfoEnemy.at(static_cast<size_t>(ToInt(kind))).Health;
}

#pragma once

#include "app/autoplay/FieldView.h"

namespace engine {
class Engine;
}

namespace app {

// What the bot knows of boss fights beyond what it sees moving: the warning lines the bosses
// flash before a beam fires or a body charges (BossTell) are read as places about to be deadly, so
// the pilot keeps off them while they flash, as a player reading the tell would. Kept apart from
// the general pilot: it only adds threats to the view.
void AddBossTells(engine::Engine& engine, FieldView& view);

}  // namespace app

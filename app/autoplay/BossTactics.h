#pragma once

#include "app/autoplay/FieldView.h"

#include <vector>

namespace engine {
class Engine;
}

class BossTell;

namespace app {

// What the bot knows of boss fights beyond what it sees moving: the warning lines the bosses
// flash before a beam fires or a body charges (BossTell) are read as places about to be deadly, so
// the pilot keeps off them while they flash, as a player reading the tell would. Kept apart from
// the general pilot: it only adds threats to the view. The caller keeps `scratch` between ticks so
// reading the tells allocates nothing once it has grown.
void AddBossTells(engine::Engine& engine, FieldView& view, std::vector<BossTell*>& scratch);

}  // namespace app

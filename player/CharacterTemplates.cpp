#include "player/CharacterTemplates.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "player/Character.h"

Character& CharacterTemplates::Build(TypeCharacter kind, engine::GameObject& ship) {
    engine::GameObject& body = ship.scene().CreateObject(std::string(ToString(kind)), &ship.transform());
    return body.AddComponent<Character>();
}

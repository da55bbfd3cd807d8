#include "player/PlayerController.h"

#include "player/Character.h"

Character* PlayerController::GetCharacter() const {
    auto i = static_cast<size_t>(_typeCharacter);
    return i < characters.size() ? characters[i] : nullptr;
}
